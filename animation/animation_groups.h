#pragma once
// The groups of the sequential and concurrent animation handlers: a named list of entries, each an
// animation name and the handler that plays it. A sequential group lasts the sum of its entries'
// lengths, a concurrent group the longest of them (never below 0); entries without a length
// (0 or less, an empty name, no handler) add nothing.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "animation/animation_handler.h"
#include "engine/core/registry.h"

namespace deckhand {

// The length an entry reports, or 0 or less when it has none.
float EntryLength(const AnimationGroupEntry& entry);

struct SequentialAnimationGroup : IAnimationGroup {
  std::string AnimationGroupName;
  std::vector<AnimationGroupEntry> animations;
  float getAnimationLength() const override;
};

struct ConcurrentAnimationGroup : IAnimationGroup {
  std::string AnimationGroupName;
  std::vector<AnimationGroupEntry> animations;
  float getAnimationLength() const override;
};

using GroupLengths = std::map<std::string, float, std::less<>>;

// A group list setting: a group name given twice is a data fault (a length table cannot hold both).
template <typename C, typename G>
engine::SettingInfo GroupListSetting(std::string name, std::vector<G> C::*field) {
  engine::SettingInfo s = engine::Setting(name, field);
  auto plain = s.read;
  s.read = [plain, field](engine::Component& c, const engine::Json& j, engine::LoadContext& ctx) {
    plain(c, j, ctx);
    std::set<std::string> seen;
    for (const G& g : static_cast<C&>(c).*field) {
      if (!seen.insert(g.AnimationGroupName).second) ctx.Fail("a second group named '" + g.AnimationGroupName + "'");
    }
  };
  return s;
}

}  // namespace deckhand

namespace engine {

template <typename G>
struct GroupCodec {
  static std::string Kind() { return "{AnimationGroupName, animations}"; }
  static void Read(const Json& j, G& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"AnimationGroupName\", \"animations\"}, got " + JsonKindName(j));
    for (auto& [key, value] : j.items()) {
      if (key == "AnimationGroupName") {
        SettingCodec<std::string>::Read(value, v.AnimationGroupName, ctx);
      } else if (key == "animations") {
        SettingCodec<std::vector<deckhand::AnimationGroupEntry>>::Read(value, v.animations, ctx);
      } else {
        ctx.Fail("unknown key '" + key + "' in a group (a group has: AnimationGroupName, animations)");
      }
    }
  }
  static Json Write(const G& v) {
    return {{"AnimationGroupName", v.AnimationGroupName},
            {"animations", SettingCodec<std::vector<deckhand::AnimationGroupEntry>>::Write(v.animations)}};
  }
  static std::optional<double> Number(const G&) { return std::nullopt; }
};

template <>
struct SettingCodec<deckhand::SequentialAnimationGroup> : GroupCodec<deckhand::SequentialAnimationGroup> {};
template <>
struct SettingCodec<deckhand::ConcurrentAnimationGroup> : GroupCodec<deckhand::ConcurrentAnimationGroup> {};

}  // namespace engine
