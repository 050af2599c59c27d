#pragma once
// The upgrade shop: three independent lines (hook, rod, knife), each a list of upgrades with
// level 0 first. The player's place on a line is its upgrade level in the profile; buying takes
// the cost off the balance, equips the item and raises the level by one. Nothing else is kept
// here. One per process: the first one becomes the instance and outlives the panel that brought
// it (panels are destroyed when hidden); any later one destroys its own object, so keep the
// component on an object of its own.
//
// A stored level outside a line (the data lost entries) reads as the nearest end of the line,
// with a warning; an empty line has nothing to sell and equips nothing.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "fishing/upgrade_records.h"

namespace deckhand {

class ShopManager : public engine::Component {
 public:
  static ShopManager* Instance();

  std::vector<HookUpgrade> HookUpgrades;
  std::vector<RodUpgrade> RodUpgrades;
  std::vector<KnifeUpgrade> KnifeUpgrades;

  void Awake() override;
  void OnDestroy() override;

  HookUpgrade GetCurrentHookUpgrade() const;
  HookUpgrade GetNextCurrentHookUpgrade() const;  // the current one at the maximum
  bool IsHookUpgradeAvailable() const;
  bool IsHookMaxUpgraded() const;
  float GetHookUpgradeProgress() const;  // (level + 1) / count, within [0, 1]
  std::int32_t MyHookMaxUpgradedIndex() const;
  // Does not test the maximum nor which entry it gets: callers buy the next entry.
  void BuyHookUpgrade(HookUpgrade upgrade);

  RodUpgrade GetCurrentRodUpgrade() const;
  RodUpgrade GetNextCurrentRodUpgrade() const;
  bool IsRodUpgradeAvailable() const;
  bool IsRodMaxUpgraded() const;
  float GetRodUpgradeProgress() const;
  std::int32_t MyRodMaxUpgradedIndex() const;
  void BuyRodUpgrade(RodUpgrade upgrade);

  KnifeUpgrade GetCurrentKnifeUpgrade() const;
  KnifeUpgrade GetNextCurrentKnifeUpgrade() const;
  bool IsKnifeUpgradeAvailable() const;
  bool IsKnifeMaxUpgraded() const;
  float GetKnifeUpgradeProgress() const;
  std::int32_t MyKnifeMaxUpgradedIndex() const;
  void BuyKnifeUpgrade(KnifeUpgrade upgrade);

  // The coin balance, as a float, covers `cost`.
  bool IsFundsAvailable(float cost) const;
};

}  // namespace deckhand
