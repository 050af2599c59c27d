#pragma once
// A fault in the game's data files: named file, object and setting, found when the data is read.
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
