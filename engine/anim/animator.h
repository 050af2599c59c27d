#pragma once
// Animator: plays the states of an animator controller on its own object. Sprite frames go to the
// SpriteRenderer on the same object (or, failing that, the first below it); keyed tracks set the
// object's local position, local z rotation (x and y are left alone, so a turn about y stays),
// local scale and the sprite's colour. Properties a clip does not key are not touched.
//
// Clips are sampled once a frame in the frame loop's animation step (after Update, before
// LateUpdate), on scaled time times `speed`: speed 0 freezes the pose, 1 plays, and the pause
// menu's time scale 0 stops every animator. Disabled animators and inactive objects do not move.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  AnimatorControllerRef controller;
  float speed = 1;
  // State played from the first frame; empty plays nothing until asked.
  std::string defaultState;

  // The controller's clips (name and length); empty without a controller.
  const std::vector<AnimationClip>& clips() const;
  // Plays the named state; asking again for the state already playing continues it. False (and
  // nothing changes) when the controller has no state of that name.
  bool Play(std::string_view stateName);
  // Plays the named state from `normalizedTime` (0 its start, 1 its end).
  bool Play(std::string_view stateName, float normalizedTime);
  void SetSpeed(float s) { speed = s; }

  // "" while nothing plays.
  std::string_view currentState() const;
  const AnimationClip* currentClip() const;
  // Seconds into the current state, and the same over the clip's length (not wrapped).
  float stateTime() const { return time_; }
  float normalizedTime() const;

  // One animation step: advance by `scaledDelta` × speed and apply the pose.
  void Step(float scaledDelta);
  // Applies the current pose without advancing.
  void Sample();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int state_ = -1;
  float time_ = 0;
  Handle<SpriteRenderer> renderer_;
  bool rendererLooked_ = false;
  // Clips found with an empty frame list, each reported once.
  std::vector<const AnimationClip*> reportedEmpty_;
  AnimatorControllerRef playing_;  // the controller `state_` indexes; a swapped controller resets
};

// Steps every enabled animator on an active object once a frame.
class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Instance();
  void AnimationStep(float scaledDelta, float unscaledDelta) override;
  void OnWorldReset() override { animators_.clear(); }

  void Add(Animator* a);
  void Remove(Animator* a);
  std::size_t count() const { return animators_.size(); }

 private:
  std::vector<Animator*> animators_;
  bool stepping_ = false;
};

// Adds the animation step to the world's frame (an animator also does so when first enabled).
void InstallAnimation();

}  // namespace engine
