#pragma once
// A setting that holds settings for the components of a template's instance, in the form a
// template instance's "settings" takes ({"FishMovement": {"moveSpeed": 3}, "Sprite:SpriteRenderer":
// {...}}), so that a record can describe the object made from it. Read as an object of objects;
// each setting inside is checked when the instance is built.
#include <optional>
#include <string>

#include "engine/core/setting_codecs.h"

namespace engine {

struct SettingsOverrides {
  Json settings;  // null or an object
};

template <>
struct SettingCodec<SettingsOverrides> {
  static std::string Kind() { return "component settings ({\"Component\": {\"setting\": value}})"; }
  static void Read(const Json& j, SettingsOverrides& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of component settings, got " + JsonKindName(j));
    for (auto& [component, values] : j.items()) {
      if (!values.is_object()) {
        ctx.Fail("the settings of '" + component + "' are an object of setting names and values, not " +
                 JsonKindName(values));
      }
    }
    v.settings = j;
  }
  static Json Write(const SettingsOverrides& v) { return v.settings; }
  static std::optional<double> Number(const SettingsOverrides&) { return std::nullopt; }
};

}  // namespace engine
