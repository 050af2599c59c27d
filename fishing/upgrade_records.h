#pragma once
// One step of an upgrade line: the item it equips and its price in coins. Value records, copied
// when passed. In data: {"hook": "Records/Hooks/Hook2", "cost": 250}.
//
// A whole line is a record of its own, level 0 first, read by the shop (fishing/shop_manager.h):
// "Records/Upgrades/Hooks" is assets/records/upgrades/Hooks.json,
//   {"entries": [{"hook": "Records/Hooks/Hook1", "cost": 0}, {"hook": "Records/Hooks/Hook2", "cost": 200}]}
// and likewise "Records/Upgrades/Rods" ("rod") and "Records/Upgrades/Knives" ("knife").
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fishing/record_codecs.h"

namespace deckhand {

struct HookUpgrade {
  HookItemPtr hook;
  float cost = 0;
};

struct RodUpgrade {
  RodItemPtr rod;
  float cost = 0;
};

struct KnifeUpgrade {
  KnifePtr knife;
  float cost = 0;
};

// Never empty once loaded.
template <typename U>
struct UpgradeLine {
  std::vector<U> entries;
};
using HookUpgradeLine = UpgradeLine<HookUpgrade>;
using RodUpgradeLine = UpgradeLine<RodUpgrade>;
using KnifeUpgradeLine = UpgradeLine<KnifeUpgrade>;

template <typename U>
struct UpgradeTraits;
template <>
struct UpgradeTraits<HookUpgrade> {
  static constexpr const char* itemKey = "hook";
  static constexpr auto item = &HookUpgrade::hook;
};
template <>
struct UpgradeTraits<RodUpgrade> {
  static constexpr const char* itemKey = "rod";
  static constexpr auto item = &RodUpgrade::rod;
};
template <>
struct UpgradeTraits<KnifeUpgrade> {
  static constexpr const char* itemKey = "knife";
  static constexpr auto item = &KnifeUpgrade::knife;
};

// Prices are whole coins when paid; anything a 32-bit balance cannot hold is refused.
inline constexpr float kMaxUpgradeCost = 2.0e9f;

template <typename U>
struct UpgradeCodec {
  using Traits = UpgradeTraits<U>;
  using ItemCodec = engine::SettingCodec<std::remove_reference_t<decltype(std::declval<U&>().*Traits::item)>>;

  static std::string Kind() { return std::string("{\"") + Traits::itemKey + "\": record path, \"cost\": number}"; }
  static void Read(const engine::Json& j, U& v, engine::LoadContext& ctx) {
    const std::string key = Traits::itemKey;
    if (!j.is_object()) ctx.Fail("expected an upgrade " + Kind() + ", got " + engine::JsonKindName(j));
    for (auto& [name, value] : j.items()) {
      (void)value;
      if (name != key && name != "cost") {
        ctx.Fail("unknown key '" + name + "' in an upgrade (it has: " + key + ", cost)");
      }
    }
    if (!j.contains(key) || !j.contains("cost")) {
      ctx.Fail("an upgrade needs both \"" + key + "\" and \"cost\": " + j.dump());
    }
    ItemCodec::Read(j[key], v.*Traits::item, ctx);
    if (!(v.*Traits::item)) ctx.Fail("an upgrade needs an item: " + j.dump());
    v.cost = engine::ReadNumber(j["cost"], ctx);
    if (!(v.cost >= 0 && v.cost <= kMaxUpgradeCost)) {
      ctx.Fail("the cost of " + j[key].dump() + " must be between 0 and 2000000000, got " + j["cost"].dump());
    }
  }
  static engine::Json Write(const U& v) {
    return engine::Json{{Traits::itemKey, ItemCodec::Write(v.*Traits::item)}, {"cost", v.cost}};
  }
  static std::optional<double> Number(const U& v) { return v.cost; }
};

}  // namespace deckhand

template <>
struct engine::SettingCodec<deckhand::HookUpgrade> : deckhand::UpgradeCodec<deckhand::HookUpgrade> {};
template <>
struct engine::SettingCodec<deckhand::RodUpgrade> : deckhand::UpgradeCodec<deckhand::RodUpgrade> {};
template <>
struct engine::SettingCodec<deckhand::KnifeUpgrade> : deckhand::UpgradeCodec<deckhand::KnifeUpgrade> {};
