#include "engine/tween/tween_timing.h"

#include <cmath>
#include <limits>

namespace engine {

bool TweenTiming::Endless() const { return !std::isfinite(duration) || (loops < 0 && duration > 0); }

double TweenTiming::ActiveLength() const {
  if (!(duration > 0)) return 0;  // a zero-length tween plays once, whatever its loops say
  if (Endless()) return std::numeric_limits<double>::infinity();
  return duration * loops;
}

double TweenTiming::FullLength() const { return delay + ActiveLength(); }

TweenTiming::Point TweenTiming::Locate(double position) const {
  if (!(duration > 0)) return {0, 0};
  if (!std::isfinite(duration)) return {0, position};
  if (loops >= 0 && position >= duration * loops) return {loops - 1, duration};
  const double loop = std::floor(position / duration);
  double local = position - loop * duration;
  // The division may round across a loop boundary; keep the point inside its loop.
  if (local < 0) local = 0;
  if (local > duration) local = duration;
  return {static_cast<int64_t>(loop), local};
}

int64_t TweenTiming::CompletedLoops(double position) const {
  if (!(duration > 0)) return position >= 0 ? 1 : 0;
  if (!std::isfinite(duration) || position <= 0) return 0;
  if (loops >= 0 && position >= duration * loops) return loops;
  return static_cast<int64_t>(std::floor(position / duration));
}

}  // namespace engine
