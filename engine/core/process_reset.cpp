/*
 * Gathers reset callbacks in a function-local static list, which is built on first use, so
 * registrars running during static initialisation in other source files find it ready.
 */
#include "engine/core/process_reset.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {
struct Entry {
  std::string name;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

ResetRegistration::ResetRegistration(const char* name, std::function<void()> reset) {
  Entries().push_back({name, std::move(reset)});
}

void ResetForTests() {
  World::Reset();
  for (const Entry& e : Entries()) e.reset();
}

}  // namespace engine
