#pragma once
// ConcurrentAnimationHandler: plays a named group of animations all at once, each on its own
// handler; the group lasts as long as its longest entry (never below 0). Nothing is scheduled.
//
// Group lengths are cached on start (or first need); with LiveTestingEnabled they are computed
// afresh on every call, for tuning while the game runs.
#include <optional>
#include <string>
#include <vector>

#include "animation/animation_groups.h"

namespace deckhand {

class ConcurrentAnimationHandler : public AnimationHandler {
 public:
  bool LiveTestingEnabled = false;
  std::vector<ConcurrentAnimationGroup> concurrentAnimationGroups;
  std::optional<GroupLengths> allConcurrentAnimationGroupLengths;

  void Start() override;

  void playAnimation(const std::string& animationGroupName) override;
  float getAnimationLength(const std::string& animationGroupName) override;
  void stopAllAnimations() override;

 private:
  const ConcurrentAnimationGroup* FindGroup(const std::string& name) const;
  void BuildLengths();
};

}  // namespace deckhand
