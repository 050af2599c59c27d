/*
 * Fans one group name out to several animation handlers and answers how long the group takes.
 * Playing and stopping both go through FindGroup, linked by currentAnimation, which playing sets
 * and stopping reads. Length questions go to a table built from the group list, or to the group
 * itself under live testing.
 */
#include "animation/concurrent_animation_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace deckhand {

void ConcurrentAnimationHandler::Start() { BuildLengths(); }

// On duplicate names the first group in the list wins. The pointer leads into the vector and holds
// until that list is changed.
const ConcurrentAnimationGroup* ConcurrentAnimationHandler::FindGroup(const std::string& name) const {
  for (const ConcurrentAnimationGroup& g : concurrentAnimationGroups) {
    if (g.AnimationGroupName == name) return &g;
  }
  return nullptr;
}

void ConcurrentAnimationHandler::BuildLengths() {
  // Set even when there are no groups, so that a built but empty table can be told from one not
  // built yet.
  allConcurrentAnimationGroupLengths.emplace();
  for (const ConcurrentAnimationGroup& g : concurrentAnimationGroups) {
    allConcurrentAnimationGroupLengths->emplace(g.AnimationGroupName, g.getAnimationLength());
  }
}

void ConcurrentAnimationHandler::playAnimation(const std::string& animationGroupName) {
  const ConcurrentAnimationGroup* group = FindGroup(animationGroupName);
  if (!group) return;
  currentAnimation = animationGroupName;
  for (const AnimationGroupEntry& entry : group->animations) {
    if (AnimationHandler* h = entry.animationHandler.Get()) h->playAnimation(entry.animationName);
  }
}

float ConcurrentAnimationHandler::getAnimationLength(const std::string& animationGroupName) {
  if (LiveTestingEnabled) {
    if (const ConcurrentAnimationGroup* group = FindGroup(animationGroupName)) return group->getAnimationLength();
  } else {
    if (!allConcurrentAnimationGroupLengths) BuildLengths();
    // Comes before the check for an empty name: with no groups "" gives -1, while with one group
    // "Wave" it throws, and "Jump" logs a warning and gives -1.
    if (allConcurrentAnimationGroupLengths->empty()) return -1;
  }
  if (animationGroupName.empty()) throw MissingAnimationError();
  if (!LiveTestingEnabled) {
    auto it = allConcurrentAnimationGroupLengths->find(animationGroupName);
    if (it != allConcurrentAnimationGroupLengths->end()) return it->second;
  }
  engine::Log::Warning("[EntityAnimationHandler] Animation \"" + animationGroupName + "\" does not exist in " +
                       gameObject().name + " Concurrent Animation Handler!");
  return -1;
}

void ConcurrentAnimationHandler::stopAllAnimations() {
  // currentAnimation stays set, so a second stop reaches the same handlers again.
  if (const ConcurrentAnimationGroup* group = FindGroup(currentAnimation)) {
    for (const AnimationGroupEntry& entry : group->animations) {
      if (AnimationHandler* h = entry.animationHandler.Get()) h->stopAllAnimations();
    }
  }
}

}  // namespace deckhand

using deckhand::ConcurrentAnimationHandler;
DECKHAND_REGISTER_COMPONENT(deckhand::ConcurrentAnimationHandler, deckhand::AnimationHandler,
                            engine::Setting("LiveTestingEnabled", &ConcurrentAnimationHandler::LiveTestingEnabled),
                            deckhand::GroupListSetting("concurrentAnimationGroups",
                                                       &ConcurrentAnimationHandler::concurrentAnimationGroups));
