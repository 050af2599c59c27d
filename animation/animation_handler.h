#pragma once
// AnimationHandler: what plays an animation for a state block of the animation state master. A
// block names an animation and a handler; the master asks the handler for the animation's length
// once when the block starts, calls playAnimation with the same name every frame the block runs,
// and stopAllAnimations when it ends. A length of 0 or less means the animation has none (the
// block completes at once).
//
// Group handlers (sequential, concurrent) hold entries that point to other handlers, so handlers
// nest.
#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/setting_codecs.h"

namespace deckhand {

// Asking a handler about an empty animation name: the master reports the block as one without an
// animation.
class MissingAnimationError : public std::invalid_argument {
 public:
  MissingAnimationError() : std::invalid_argument("an animation name is empty") {}
};

class AnimationHandler : public engine::Component {
 public:
  virtual void playAnimation(const std::string& animationName) = 0;
  // Seconds; 0 or less when the animation has no length or is not known.
  virtual float getAnimationLength(const std::string& animationName) = 0;
  virtual void stopAllAnimations() = 0;

  // The name last played; "" after a stop of the entity handler, or before any play.
  const std::string& getCurrentAnimation() const { return currentAnimation; }

 protected:
  std::string currentAnimation;
};

class IAnimationGroup {
 public:
  virtual ~IAnimationGroup() = default;
  virtual float getAnimationLength() const = 0;
};

struct AnimationGroupEntry {
  std::string animationName;
  engine::Handle<AnimationHandler> animationHandler;
};

}  // namespace deckhand

namespace engine {

// {"animationName": "Walk", "animationHandler": "Body"} (the handler by the path of its object).
template <>
struct SettingCodec<deckhand::AnimationGroupEntry> {
  static std::string Kind() { return "{animationName, animationHandler}"; }
  static void Read(const Json& j, deckhand::AnimationGroupEntry& v, LoadContext& ctx);
  static Json Write(const deckhand::AnimationGroupEntry& v);
  static std::optional<double> Number(const deckhand::AnimationGroupEntry&) { return std::nullopt; }
};

}  // namespace engine
