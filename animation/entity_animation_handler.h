#pragma once
// EntityAnimationHandler: plays animations by name on the engine animator of its own object, one
// character part. Its length table (clip name to seconds) is built from the animator's controller
// when the object is created and not refreshed. Without an animator or controller it is silent:
// it plays nothing and every length is -1.
#include <map>
#include <optional>
#include <string>

#include "animation/animation_handler.h"
#include "engine/anim/animator.h"

namespace deckhand {

class EntityAnimationHandler : public AnimationHandler {
 public:
  engine::Handle<engine::Animator> entityAnimator;
  std::optional<std::map<std::string, float, std::less<>>> allAnimationClipsToLength;

  void Awake() override;

  void playAnimation(const std::string& animation) override;
  float getAnimationLength(const std::string& animation) override;
  // Freezes the pose (speed 0) and forgets the current animation; the next play sets speed 1.
  void stopAllAnimations() override;

 protected:
  void pauseAnimator();
  void resetCurrentAnimation();

 private:
  void BuildLengthTable();
  void WarnMissing(const std::string& animation) const;

  std::string lastFound_;  // the last name found in the length table
};

}  // namespace deckhand
