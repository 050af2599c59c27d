/*
 * Plays clips by name on one animator, checking names against a table of clip lengths built
 * beforehand. Playing and length questions both build that table if it is absent, so a call ahead
 * of Awake does not meet a missing one. Stopping sets the animator's speed to 0 and playing sets
 * it back to 1.
 */
#include "animation/entity_animation_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace deckhand {

void EntityAnimationHandler::Awake() {
  // The animator must be fetched first, as the table is read from it.
  entityAnimator = GetComponent<engine::Animator>();
  BuildLengthTable();
}

void EntityAnimationHandler::BuildLengthTable() {
  allAnimationClipsToLength.emplace();
  // A name found in the old table may be absent from the new one.
  lastFound_.clear();
  engine::Animator* animator = entityAnimator.Get();
  if (!animator || !animator->controller) return;
  // Clip names are unique within a controller: the controller refuses a second one at load.
  for (const engine::AnimationClip& clip : animator->clips()) (*allAnimationClipsToLength)[clip.name] = clip.length;
}

void EntityAnimationHandler::WarnMissing(const std::string& animation) const {
  engine::Animator* animator = entityAnimator.Get();
  engine::Log::Warning("[EntityAnimationHandler] Animation \"" + animation + "\" does not exist in " +
                       (animator && animator->controller ? animator->controller->description() : std::string()) + "!");
}

void EntityAnimationHandler::playAnimation(const std::string& animation) {
  if (!allAnimationClipsToLength) BuildLengthTable();
  engine::Animator* animator = entityAnimator.Get();
  // The empty name has to stop here: lastFound_ starts empty, so it would compare equal below and
  // skip the table lookup.
  if (!animator || !animator->controller || animation.empty()) return;
  // Asked again every frame for the one playing: the table is not refreshed, so once found is enough.
  if (animation != lastFound_) {
    if (allAnimationClipsToLength->find(animation) == allAnimationClipsToLength->end()) {
      WarnMissing(animation);
      return;
    }
    lastFound_ = animation;
  }
  animator->SetSpeed(1);
  animator->Play(animation);
  currentAnimation = animation;
}

float EntityAnimationHandler::getAnimationLength(const std::string& animation) {
  if (!allAnimationClipsToLength) BuildLengthTable();
  // Tested before the name, so without clips even an empty name gives -1 instead of throwing.
  if (allAnimationClipsToLength->empty()) return -1;
  if (animation.empty()) throw MissingAnimationError();
  auto it = allAnimationClipsToLength->find(animation);
  if (it != allAnimationClipsToLength->end()) return it->second;
  WarnMissing(animation);
  return -1;
}

void EntityAnimationHandler::stopAllAnimations() {
  pauseAnimator();
  // With no current name, resetCurrentAnimation does nothing until the next successful play.
  currentAnimation.clear();
}

void EntityAnimationHandler::pauseAnimator() {
  if (engine::Animator* animator = entityAnimator.Get()) animator->SetSpeed(0);
}

void EntityAnimationHandler::resetCurrentAnimation() {
  if (engine::Animator* animator = entityAnimator.Get(); animator && !currentAnimation.empty()) {
    animator->Play(currentAnimation, 0);
  }
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::EntityAnimationHandler, deckhand::AnimationHandler);
