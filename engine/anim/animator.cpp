/*
 * Plays controller states on game objects. Play picks a state and a start time; the system then
 * steps each listed animator once a frame, which advances its time and writes the clip's pose to
 * the transform and sprite renderer. Animators join the list when enabled and leave it when
 * disabled or destroyed, even in the middle of a step.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(Animator, Component, Setting("controller", &Animator::controller),
                            Setting("speed", &Animator::speed), Setting("defaultState", &Animator::defaultState));

namespace {
const std::vector<AnimationClip> kNoClips;
}

const std::vector<AnimationClip>& Animator::clips() const { return controller ? controller->clips() : kNoClips; }

bool Animator::Play(std::string_view stateName) {
  // state_ is only an index into playing_, so it must not be used on a controller swapped in
  // since. Returning here leaves time_ alone, which lets callers ask for the same state every
  // frame without restarting it.
  if (controller && playing_ == controller && state_ >= 0 &&
      controller->states()[static_cast<size_t>(state_)].name == stateName) {
    return true;
  }
  return Play(stateName, 0);
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller) return false;
  int s = controller->FindState(stateName);
  if (s < 0) return false;
  playing_ = controller;
  state_ = s;
  const AnimationClip& clip = controller->clips()[static_cast<size_t>(controller->states()[static_cast<size_t>(s)].clip)];
  // Half of a 2 second clip starts at 1 second. Negative values and NaN start at 0; values above 1
  // are kept, and LocalTime wraps or clamps them when sampling.
  time_ = (normalizedTime > 0 ? normalizedTime : 0) * clip.length;
  return true;
}

const AnimationClip* Animator::currentClip() const {
  // After a controller swap nothing counts as playing until Play is called again, so the old index
  // never reaches the new lists.
  if (!controller || playing_ != controller || state_ < 0) return nullptr;
  return &controller->clips()[static_cast<size_t>(controller->states()[static_cast<size_t>(state_)].clip)];
}

std::string_view Animator::currentState() const {
  if (!currentClip()) return {};
  return controller->states()[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = currentClip();
  return clip && clip->length > 0 ? time_ / clip->length : 0;
}

void Animator::Step(float scaledDelta) {
  if (!currentClip()) return;
  float dt = scaledDelta * speed;
  // time_ runs on unwrapped. A zero or negative step leaves it where it is, yet the pose is still
  // applied below.
  if (dt > 0) time_ += dt;
  Sample();
}

void Animator::Sample() {
  const AnimationClip* clip = currentClip();
  if (!clip) return;
  float t = clip->LocalTime(time_);
  Transform& tr = transform();
  if (!clip->position.empty()) tr.SetLocalPosition(SampleTrack(clip->position, t));
  if (!clip->rotation.empty()) {
    // Reads all three angles back first, because they can only be written together here and x and
    // y must survive.
    Vec3 e = tr.localEulerAngles();
    e.z = SampleTrack(clip->rotation, t);
    tr.SetLocalEulerAngles(e);
  }
  if (!clip->scale.empty()) tr.SetLocalScale(SampleTrack(clip->scale, t));
  if (!clip->hasFrames && clip->color.empty()) return;
  // The search runs once per animator, and one that finds nothing counts as done too. The renderer
  // on the object itself wins over one below it.
  if (!rendererLooked_) {
    renderer_ = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer_) renderer_ = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    rendererLooked_ = true;
  }
  SpriteRenderer* r = renderer_.Get();
  if (!r) return;
  if (clip->hasFrames) {
    int frame = clip->FrameAt(t);
    if (frame < 0) {
      // A sprite track without frames draws nothing; said once per clip, not every frame.
      r->sprite = {};
      if (std::find(reportedEmpty_.begin(), reportedEmpty_.end(), clip) == reportedEmpty_.end()) {
        reportedEmpty_.push_back(clip);
        Log::Warning(gameObject().name + ": clip '" + clip->name + "' of " + controller->description() +
                     " has no sprite frames; it draws nothing");
      }
    } else {
      r->sprite = clip->frames[static_cast<size_t>(frame)].sprite;
    }
  }
  if (!clip->color.empty()) r->color = SampleTrack(clip->color, t);
}

void Animator::Awake() {
  // Play also returns false when there is no controller, so that case gives the same warning.
  if (!defaultState.empty() && !Play(defaultState)) {
    Log::Warning(gameObject().name + ": Animator has no state '" + defaultState + "' to start with");
  }
}

void Animator::OnEnable() {
  World::Instance().AddSystem(&AnimatorSystem::Instance());
  AnimatorSystem::Instance().Add(this);
}
void Animator::OnDisable() { AnimatorSystem::Instance().Remove(this); }
void Animator::OnDestroy() { AnimatorSystem::Instance().Remove(this); }

AnimatorSystem& AnimatorSystem::Instance() {
  static AnimatorSystem system;
  return system;
}

void AnimatorSystem::Add(Animator* a) {
  // An animator listed twice would be stepped twice a frame and play at double speed.
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  if (stepping_) {
    // The list is being walked: blank the slot now, close the gap after the step.
    *it = nullptr;
    return;
  }
  animators_.erase(it);
}

void AnimatorSystem::AnimationStep(float scaledDelta, float /*unscaledDelta*/) {
  stepping_ = true;
  // Animators added during the step land past n and wait for the next frame. If A's step removes B
  // from [A, B, C], the list becomes [A, null, C], C is still stepped, and the gap closes
  // afterwards. Walking by index matters because an addition may reallocate the vector.
  size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    if (Animator* a = animators_[i]) a->Step(scaledDelta);
  }
  stepping_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

void InstallAnimation() { World::Instance().AddSystem(&AnimatorSystem::Instance()); }

}  // namespace engine
