/*
 * Gives the game its local time, either from the system or from one fixed value shared by the
 * whole process. While that value is set, Now returns it unchanged. Parse is separate: it builds
 * such a time from text and leaves the clock alone.
 */
#include "core/wall_clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/process_reset.h"

namespace deckhand {

namespace {
std::optional<WallClock::DateTime> fixed;
const engine::ResetRegistration reset("WallClock", [] { WallClock::Reset(); });
}  // namespace

WallClock::DateTime WallClock::Now() {
  if (fixed) return *fixed;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                 std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

void WallClock::Set(DateTime t) { fixed = t; }
void WallClock::Reset() { fixed.reset(); }
bool WallClock::IsSet() { return fixed.has_value(); }

std::optional<WallClock::DateTime> WallClock::Parse(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3) return std::nullopt;
  std::string rest = text.substr(static_cast<size_t>(used));
  if (!rest.empty()) {
    int more = 0;
    // %n stores how far the scan got, once after the minutes and again after optional seconds. "
    // 14:05" gives 6, its full size; " 14:05x" also gives 6 but has size 7, so it is refused.
    int got = std::sscanf(rest.c_str(), " %2d:%2d%n:%2d%n", &h, &mi, &more, &s, &more);
    if (got < 2 || static_cast<size_t>(more) != rest.size()) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  }
  using namespace std::chrono;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (mo < 1 || d < 1 || !ymd.ok()) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace deckhand
