/*
 * Turns a group into a timetable: playAnimation starts one coroutine per entry that has a handler,
 * gives it its delay up front and returns without waiting. Stopping cancels those coroutines, then
 * stops the handlers of the group named by currentAnimation. Group lengths come from a separate
 * table, which the delays do not use.
 */
#include "animation/sequential_animation_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace deckhand {
namespace {

// Arguments are taken by value because the coroutine outlives the playAnimation call that starts
// it; a reference could dangle during the wait. The handle is read after the wait, as the handler
// may be gone by then.
engine::Routine PlayAfter(float seconds, engine::Handle<AnimationHandler> handler, std::string animation) {
  co_await engine::WaitRealSeconds(seconds);
  if (AnimationHandler* h = handler.Get()) h->playAnimation(animation);
}

}  // namespace

void SequentialAnimationHandler::Start() { BuildLengths(); }

const SequentialAnimationGroup* SequentialAnimationHandler::FindGroup(const std::string& name) const {
  for (const SequentialAnimationGroup& g : sequentialAnimationGroups) {
    if (g.AnimationGroupName == name) return &g;
  }
  return nullptr;
}

void SequentialAnimationHandler::BuildLengths() {
  allSequentialAnimationGroupLengths.emplace();
  for (const SequentialAnimationGroup& g : sequentialAnimationGroups) {
    allSequentialAnimationGroupLengths->emplace(g.AnimationGroupName, g.getAnimationLength());
  }
}

void SequentialAnimationHandler::playAnimation(const std::string& animationGroupName) {
  const SequentialAnimationGroup* group = FindGroup(animationGroupName);
  if (!group) return;
  currentAnimation = animationGroupName;
  float delay = 0;
  for (const AnimationGroupEntry& entry : group->animations) {
    if (!entry.animationHandler) continue;  // nothing to play it on
    StartCoroutine(PlayAfter(delay, entry.animationHandler, entry.animationName));
    // With lengths 0.5, -1 and 2 the entries start at 0, 0.5 and 0.5, and a fourth would start at
    // 2.5; adding the -1 would pull later entries forward.
    float length = EntryLength(entry);
    if (length > 0) delay += length;
  }
}

float SequentialAnimationHandler::getAnimationLength(const std::string& animationGroupName) {
  if (LiveTestingEnabled) {
    if (const SequentialAnimationGroup* group = FindGroup(animationGroupName)) return group->getAnimationLength();
  } else {
    if (!allSequentialAnimationGroupLengths) BuildLengths();
    if (allSequentialAnimationGroupLengths->empty()) return -1;
  }
  // Reached when live testing finds no such group, or when the cached table has entries; an empty
  // name then throws instead of being looked up.
  if (animationGroupName.empty()) throw MissingAnimationError();
  if (!LiveTestingEnabled) {
    auto it = allSequentialAnimationGroupLengths->find(animationGroupName);
    if (it != allSequentialAnimationGroupLengths->end()) return it->second;
  }
  engine::Log::Warning("[EntityAnimationHandler] Animation \"" + animationGroupName + "\" does not exist in " +
                       gameObject().name + " Sequential Animation Handler!");
  return -1;
}

void SequentialAnimationHandler::stopAllAnimations() {
  // Cancelled first, so that no waiting entry starts a handler after it has been stopped.
  StopAllCoroutines();
  if (const SequentialAnimationGroup* group = FindGroup(currentAnimation)) {
    for (const AnimationGroupEntry& entry : group->animations) {
      if (AnimationHandler* h = entry.animationHandler.Get()) h->stopAllAnimations();
    }
  }
}

}  // namespace deckhand

using deckhand::SequentialAnimationHandler;
DECKHAND_REGISTER_COMPONENT(deckhand::SequentialAnimationHandler, deckhand::AnimationHandler,
                            engine::Setting("LiveTestingEnabled", &SequentialAnimationHandler::LiveTestingEnabled),
                            deckhand::GroupListSetting("sequentialAnimationGroups",
                                                       &SequentialAnimationHandler::sequentialAnimationGroups));
