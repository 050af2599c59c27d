#pragma once
// SequentialAnimationHandler: plays a named group of animations one after another, each on its own
// handler. A play schedules every entry at once, on real (unscaled) seconds: the first at 0, each
// next after the lengths of those before it (entries without a length add no time). Earlier
// schedules are not cancelled by a new play; stopAllAnimations cancels them all.
//
// Group lengths are cached on start (or first need); with LiveTestingEnabled they are computed
// afresh on every call, for tuning while the game runs.
#include <optional>
#include <string>
#include <vector>

#include "animation/animation_groups.h"

namespace deckhand {

class SequentialAnimationHandler : public AnimationHandler {
 public:
  bool LiveTestingEnabled = false;
  std::vector<SequentialAnimationGroup> sequentialAnimationGroups;
  std::optional<GroupLengths> allSequentialAnimationGroupLengths;

  void Start() override;

  void playAnimation(const std::string& animationGroupName) override;
  float getAnimationLength(const std::string& animationGroupName) override;
  void stopAllAnimations() override;

  // Plays waiting to start (for tests and the runner).
  std::size_t pendingPlays() const { return RunningCoroutines(); }

 private:
  const SequentialAnimationGroup* FindGroup(const std::string& name) const;
  void BuildLengths();
};

}  // namespace deckhand
