#pragma once
// The records of the game's economy: fish kinds, the three kinds of upgrade item and the
// customers. They are data assets (JSON under assets/records/, read by fishing/records.h);
// components hold shared pointers to const records.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/settings_overrides.h"
#include "engine/render/sprite.h"

namespace deckhand {

struct FishItem {
  std::string fishName;
  bool scaled = false;
  engine::Sprite sprite;
  float camSize = 7;
  std::int32_t scaleValue = 1;
  std::int32_t scaleDurability = 1;
  std::int32_t value = 0;
  std::string scalingTemplate;  // resource path of what the scaling station shows
  std::string tableSprite;      // sprite path; when set, the picture of the scaling body's "Body"
  std::string helpText;
  // The Chinese forms of the two texts the player reads; empty means "same as the English".
  std::string fishNameChinese;
  std::string helpTextChinese;
  std::int32_t depth = 0;  // metres below the boat where its shoal swims, for the catch log; 0: not told
  // The fish in the water (fishing/fish_kind.h): its template (empty: the shared swimmer) and the
  // settings laid over it.
  std::string swimTemplate;
  engine::SettingsOverrides swim;
  // The record this kind was read from ("Records/Fish/Sardine"), set by the loader and copied
  // into each caught clone, so a catch kept in the profile can be made again. Not data.
  std::string kind;

  // A caught fish: every field copied, `scaled` false. The catch holds clones, the water the kind.
  std::shared_ptr<FishItem> Clone() const {
    auto c = std::make_shared<FishItem>(*this);
    c->scaled = false;
    return c;
  }
};

struct Item {
  std::string DisplayName;
  engine::Sprite DisplayImage;
  std::string DisplayNameChinese;  // empty means "same as DisplayName"
};

struct HookItem : Item {
  std::int32_t damage = 1;
  std::int32_t maxFishesHooked = 1;
  std::string projectileTemplate;  // resource path of the hook the launcher fires
};

struct RodItem : Item {
  std::int32_t maxDepthTime = 3;
  std::int32_t retractionSpeed = 5;
  std::int32_t hookMoveSpeed = 3;
  std::int32_t speed = 5;
};

struct Knife : Item {
  std::string knife_template;
  std::int32_t maxSpeed = 2000;
  std::int32_t damage = 1;
};

// One kind of customer at the feeding station: hunger counted in fish value, a fixed fee.
struct Customer {
  std::string customer_name;
  std::string customer_name_chinese;  // empty means "same as customer_name"
  std::string customer_template;      // resource path of the customer's scene object
  std::int32_t hunger = 1000;
  std::int32_t moneyToGive = 100;
};

// Records are shared by everything that names them and never change at run time, so they are
// held as const. A caught fish is the one record with a life of its own: a clone of its kind.
using FishKindPtr = std::shared_ptr<const FishItem>;
using FishItemPtr = std::shared_ptr<FishItem>;  // a caught fish, its own copy
using HookItemPtr = std::shared_ptr<const HookItem>;
using RodItemPtr = std::shared_ptr<const RodItem>;
using KnifePtr = std::shared_ptr<const Knife>;
using CustomerPtr = std::shared_ptr<const Customer>;

}  // namespace deckhand
