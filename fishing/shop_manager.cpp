#include "fishing/shop_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "fishing/player_stats.h"
#include "fishing/records.h"

namespace deckhand {
namespace {

engine::SingleInstance<ShopManager> instance("ShopManager");

// One line seen through its stored level. Every operation works on the level clamped into the
// list, so a profile that outgrew the data still shows and equips the line's last entry.
template <typename U>
struct Line {
  const std::vector<U>& list;
  std::int32_t stored;
  const char* name;  // "hook", for messages
  const char* key;   // the profile key, for messages

  std::int32_t count() const { return static_cast<std::int32_t>(list.size()); }
  std::int32_t level() const { return list.empty() ? 0 : std::clamp(stored, 0, count() - 1); }

  // The entry at `index` (already clamped), warning when the stored level had to be moved.
  U At(std::int32_t index) const {
    if (list.empty()) {
      engine::Log::Error(std::string("the ") + name + " upgrade line has no entries: nothing to equip");
      return U{};
    }
    if (stored != level()) {
      engine::Log::Warning(std::string(key) + " " + std::to_string(stored) + " is outside the " + name +
                           " upgrade line (" + std::to_string(count()) + " entries): using entry " +
                           std::to_string(level()));
    }
    return list[static_cast<size_t>(index)];
  }
  U Current() const { return At(level()); }
  U Next() const { return At(Available() ? level() + 1 : level()); }
  bool Available() const { return level() + 1 < count(); }
  bool Max() const { return !Available(); }
  float Progress() const {
    if (list.empty()) return 1.0f;  // nothing to buy: the line is as full as it gets
    return std::clamp(static_cast<float>(level() + 1) / static_cast<float>(count()), 0.0f, 1.0f);
  }
};

Line<HookUpgrade> HookLine(const ShopManager& s) {
  BrawnManager& p = BrawnManager::Instance();
  return {s.HookUpgrades, p.HookLevel(), "hook", p.hookLevelSaveName.c_str()};
}
Line<RodUpgrade> RodLine(const ShopManager& s) {
  BrawnManager& p = BrawnManager::Instance();
  return {s.RodUpgrades, p.RodLevel(), "rod", p.rodLevelSaveName.c_str()};
}
Line<KnifeUpgrade> KnifeLine(const ShopManager& s) {
  BrawnManager& p = BrawnManager::Instance();
  return {s.KnifeUpgrades, p.KnifeLevel(), "knife", p.knifeLevelSaveName.c_str()};
}

// Takes the price, dropping the fraction, and stores the line's next level, both in one profile
// batch. The next level is one past the level in use: a stored level outside the line (read as
// its nearest end) is not raised from where it was stored, or the player would pay and stay put.
// False (and nothing changed) when the buy cannot go ahead or could not be saved.
template <typename U>
bool PayAndRaise(const ShopManager& shop, const Line<U>& line, float cost, bool hasItem,
                 void (BrawnManager::*setLevel)(std::int32_t)) {
  const char* name = line.name;
  if (!shop.IsFundsAvailable(cost)) return false;
  if (!hasItem) {
    engine::Log::Error(std::string("a ") + name + " upgrade without an item cannot be bought");
    return false;
  }
  const double whole = std::trunc(static_cast<double>(cost));
  const auto price = static_cast<std::int32_t>(std::clamp(whole, 0.0, 2147483647.0));
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.Batch([&] {
        profile.DelCoins(price);
        (profile.*setLevel)(line.level() + 1);
      })) {
    return true;
  }
  engine::Log::Error(std::string("the ") + name + " upgrade could not be saved: nothing was paid or bought");
  return false;
}

// A line from its record; empty, with an error, when the record cannot be read.
template <typename Line>
auto LoadLine(const char* resource, const char* name) -> decltype(Line::entries) {
  try {
    return Records::Load<Line>(resource)->entries;
  } catch (const engine::DataError& e) {
    engine::Log::Error(std::string("the ") + name + " upgrade line could not be loaded, the shop sells none: " + e.what());
    return {};
  }
}

}  // namespace

ShopManager* ShopManager::Instance() {
  // Its Awake makes it the instance.
  if (!instance.Get()) engine::World::Instance().CreateGameObject("ShopManager")->AddComponent<ShopManager>();
  return instance.Get();
}

void ShopManager::Awake() {
  if (!instance.Claim(*this)) return;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
  if (HookUpgrades.empty()) HookUpgrades = LoadLine<HookUpgradeLine>("Records/Upgrades/Hooks", "hook");
  if (RodUpgrades.empty()) RodUpgrades = LoadLine<RodUpgradeLine>("Records/Upgrades/Rods", "rod");
  if (KnifeUpgrades.empty()) KnifeUpgrades = LoadLine<KnifeUpgradeLine>("Records/Upgrades/Knives", "knife");
}

void ShopManager::OnDestroy() {
  instance.Release(*this);
}

bool ShopManager::IsFundsAvailable(float cost) const {
  return static_cast<float>(BrawnManager::Instance().Coins()) >= cost;
}

HookUpgrade ShopManager::GetCurrentHookUpgrade() const { return HookLine(*this).Current(); }
HookUpgrade ShopManager::GetNextCurrentHookUpgrade() const { return HookLine(*this).Next(); }
bool ShopManager::IsHookUpgradeAvailable() const { return HookLine(*this).Available(); }
bool ShopManager::IsHookMaxUpgraded() const { return HookLine(*this).Max(); }
float ShopManager::GetHookUpgradeProgress() const { return HookLine(*this).Progress(); }
std::int32_t ShopManager::MyHookMaxUpgradedIndex() const { return HookLine(*this).level(); }
void ShopManager::BuyHookUpgrade(HookUpgrade upgrade) {
  if (!PayAndRaise(*this, HookLine(*this), upgrade.cost, upgrade.hook != nullptr, &BrawnManager::SetHookLevel)) return;
  if (PlayerStats* stats = PlayerStats::Instance()) stats->currentHook = upgrade.hook;
}

RodUpgrade ShopManager::GetCurrentRodUpgrade() const { return RodLine(*this).Current(); }
RodUpgrade ShopManager::GetNextCurrentRodUpgrade() const { return RodLine(*this).Next(); }
bool ShopManager::IsRodUpgradeAvailable() const { return RodLine(*this).Available(); }
bool ShopManager::IsRodMaxUpgraded() const { return RodLine(*this).Max(); }
float ShopManager::GetRodUpgradeProgress() const { return RodLine(*this).Progress(); }
std::int32_t ShopManager::MyRodMaxUpgradedIndex() const { return RodLine(*this).level(); }
void ShopManager::BuyRodUpgrade(RodUpgrade upgrade) {
  if (!PayAndRaise(*this, RodLine(*this), upgrade.cost, upgrade.rod != nullptr, &BrawnManager::SetRodLevel)) return;
  if (PlayerStats* stats = PlayerStats::Instance()) stats->currentRod = upgrade.rod;
}

KnifeUpgrade ShopManager::GetCurrentKnifeUpgrade() const { return KnifeLine(*this).Current(); }
KnifeUpgrade ShopManager::GetNextCurrentKnifeUpgrade() const { return KnifeLine(*this).Next(); }
bool ShopManager::IsKnifeUpgradeAvailable() const { return KnifeLine(*this).Available(); }
bool ShopManager::IsKnifeMaxUpgraded() const { return KnifeLine(*this).Max(); }
float ShopManager::GetKnifeUpgradeProgress() const { return KnifeLine(*this).Progress(); }
std::int32_t ShopManager::MyKnifeMaxUpgradedIndex() const { return KnifeLine(*this).level(); }
void ShopManager::BuyKnifeUpgrade(KnifeUpgrade upgrade) {
  if (!PayAndRaise(*this, KnifeLine(*this), upgrade.cost, upgrade.knife != nullptr, &BrawnManager::SetKnifeLevel)) return;
  if (PlayerStats* stats = PlayerStats::Instance()) stats->currentKnife = upgrade.knife;
}

}  // namespace deckhand

using deckhand::ShopManager;
DECKHAND_REGISTER_COMPONENT(deckhand::ShopManager, engine::Component,
                            engine::Setting("HookUpgrades", &ShopManager::HookUpgrades),
                            engine::Setting("RodUpgrades", &ShopManager::RodUpgrades),
                            engine::Setting("KnifeUpgrades", &ShopManager::KnifeUpgrades));
