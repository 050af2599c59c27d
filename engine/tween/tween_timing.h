#pragma once
// When a tween moves: the length of one loop, the delay before the first, the number of loops and
// how they run, and the ease. Locate() says where a moment falls in them.
#include <cstdint>

#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop runs backwards, the way the previous one came
  Incremental,  // every loop carries on from where the previous one ended
};

struct TweenTiming {
  double duration = 0;  // one loop, seconds; a sequence holding an endless item is endless itself
  double delay = 0;     // before the first loop only
  int loops = 1;        // -1: endless
  LoopType loopType = LoopType::Restart;
  EaseFunction ease = easing::OutQuad;

  struct Point {
    int64_t loop = 0;
    double local = 0;  // seconds into that loop, in [0, duration]
  };

  bool Endless() const;
  double ActiveLength() const;  // every loop, without the delay; 0 for a zero-length tween
  double FullLength() const;    // delay included
  // `position` counts from the end of the delay and lies in [0, ActiveLength()]. The end of the last
  // loop is reported as that loop at `duration`, not as the start of one more.
  Point Locate(double position) const;
  int64_t CompletedLoops(double position) const;
  bool Backwards(int64_t loop) const { return loopType == LoopType::Yoyo && (loop & 1) != 0; }
};

}  // namespace engine
