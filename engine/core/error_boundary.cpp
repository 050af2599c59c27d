#include "engine/core/error_boundary.h"

#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/setting_codecs.h"

namespace engine {
namespace {
// Bounded, so a fault whose message changes every frame cannot grow it without end; past the
// bound every line is written.
constexpr std::size_t kRememberedLines = 1024;

std::unordered_set<std::string>& Reported() {
  static std::unordered_set<std::string> lines;
  return lines;
}

std::string CurrentMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}
}  // namespace

void ReportCurrentException(std::string_view where) {
  std::string line = std::string(where) + " stopped by an exception: " + CurrentMessage();
  auto& seen = Reported();
  if (seen.count(line)) return;
  if (seen.size() < kRememberedLines) seen.insert(line);
  Log::Error(line);
}

std::string HookSite(const Component& c, std::string_view hook) {
  return std::string(hook) + " of " + TypeNameOf(typeid(c)) + " on '" + ObjectPathOf(&c.gameObject()) + "'";
}

void ForgetReportedExceptions() { Reported().clear(); }

}  // namespace engine
