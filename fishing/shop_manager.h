#pragma once
// The upgrade shop: three independent lines (hook, rod, knife), each a list of upgrades with
// level 0 first. The player's place on a line is its upgrade level in the profile; buying takes
// the cost off the balance and raises the level by one in one profile batch (a kill leaves both
// or neither), then equips the item. Nothing else is kept here.
//
// A service of the run: Instance() is the live shop, made on first use when nothing brought one
// (an object of its own, kept across scene loads), so no panel is needed to reach it. Its lines
// are the records "Records/Upgrades/Hooks", "Records/Upgrades/Rods" and "Records/Upgrades/Knives"
// (fishing/upgrade_records.h), read when it wakes, for each line the data or a test left empty.
// One per process: a later one destroys its own object.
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
  // The live shop, made (with its lines read from the records) when there is none.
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
  // Does not test the maximum nor which entry it gets: callers buy the next entry. Nothing
  // changes (and nothing is equipped) when the balance is short or the profile cannot be saved.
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
