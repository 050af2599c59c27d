#pragma once
// A handle to one tween of any kind: property, counter, punch or sequence.
#include "engine/tween/tween_settings.h"

namespace engine {

class TweenHandle : public TweenSettings<TweenHandle> {
 public:
  using TweenSettings::TweenSettings;
};

}  // namespace engine
