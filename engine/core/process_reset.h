#pragma once
// One reset for the process-wide state that every test (and an in-process relaunch) starts from.
// Each singleton, cache and service registers its own reset next to its definition:
//
//   namespace { const engine::ResetRegistration reset("Prefs", [] { Prefs::Reset(); }); }
//
// ResetForTests empties the world first, so destroy hooks still find the services they use, then
// runs every registered reset. Resets are independent of each other; their order is not promised.
#include <functional>

namespace engine {

class ResetRegistration {
 public:
  ResetRegistration(const char* name, std::function<void()> reset);
};

// World::Reset, then every registered reset.
void ResetForTests();

}  // namespace engine
