#pragma once
// How each kind of setting is read from and written to JSON. Other modules add codecs for their
// own kinds (sprites, audio clips) by specialising SettingCodec.
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/load_context.h"
#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::json;

// Names of an enumeration's members, for data files and the scenario runner:
//   template <> struct EnumNames<Language> { static constexpr std::pair<Language, const char*>
//   values[] = {{Language::English, "English"}, {Language::Chinese, "Chinese"}}; };
template <typename E>
struct EnumNames;

template <typename T, typename Enable = void>
struct SettingCodec;

// "the text \"abc\"", "a list", "the number 3": what a value is, for messages. Texts are cut
// to a short excerpt, so a megabyte of wrong data makes a short message.
std::string JsonKindName(const Json& j);
// The value as JSON text for messages, cut to a short excerpt; lists and objects are named only.
std::string JsonExcerpt(const Json& j);

inline float ReadNumber(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, got " + JsonKindName(j));
  // Past the float range the conversion has no value (1e39 would become infinity at best).
  double d = j.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    ctx.Fail("number out of range for a 32-bit float, got " + JsonExcerpt(j));
  }
  return static_cast<float>(d);
}

template <>
struct SettingCodec<bool> {
  static std::string Kind() { return "true or false"; }
  static void Read(const Json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonKindName(j));
    v = j.get<bool>();
  }
  static Json Write(bool v) { return v; }
  static std::optional<double> Number(bool) { return std::nullopt; }
};

template <>
struct SettingCodec<int> {
  static std::string Kind() { return "whole number"; }
  static void Read(const Json& j, int& v, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number, got " + JsonKindName(j));
    // Read as unsigned first: past 2^63 a signed read would wrap into range.
    bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX)
                                       : j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
    if (!fits) ctx.Fail("number out of range for a 32-bit integer, got " + JsonExcerpt(j));
    v = static_cast<int>(j.get<long long>());
  }
  static Json Write(int v) { return v; }
  static std::optional<double> Number(int v) { return v; }
};

template <>
struct SettingCodec<float> {
  static std::string Kind() { return "number"; }
  static void Read(const Json& j, float& v, LoadContext& ctx) { v = ReadNumber(j, ctx); }
  static Json Write(float v) { return v; }
  static std::optional<double> Number(float v) { return v; }
};

template <>
struct SettingCodec<std::string> {
  static std::string Kind() { return "text"; }
  static void Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + JsonKindName(j));
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
  static std::optional<double> Number(const std::string&) { return std::nullopt; }
};

template <size_t N>
inline std::array<float, N> ReadFloats(const Json& j, LoadContext& ctx, size_t minCount, const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > N) ctx.Fail(std::string("expected ") + what + ", got " + JsonKindName(j));
  std::array<float, N> out{};
  for (size_t i = 0; i < j.size(); ++i) out[i] = ReadNumber(j[i], ctx);
  return out;
}

template <>
struct SettingCodec<Vec2> {
  static std::string Kind() { return "[x, y]"; }
  static void Read(const Json& j, Vec2& v, LoadContext& ctx) {
    auto a = ReadFloats<2>(j, ctx, 2, "[x, y]");
    v = {a[0], a[1]};
  }
  static Json Write(Vec2 v) { return Json::array({v.x, v.y}); }
  static std::optional<double> Number(Vec2) { return std::nullopt; }
};

template <>
struct SettingCodec<Vec3> {
  static std::string Kind() { return "[x, y] or [x, y, z]"; }
  static void Read(const Json& j, Vec3& v, LoadContext& ctx) {
    auto a = ReadFloats<3>(j, ctx, 2, "[x, y] or [x, y, z]");
    v = {a[0], a[1], j.size() > 2 ? a[2] : 0.0f};
  }
  static Json Write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static std::optional<double> Number(Vec3) { return std::nullopt; }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color ReadColor(const Json& j, LoadContext& ctx);

template <>
struct SettingCodec<Color> {
  static std::string Kind() { return "colour"; }
  static void Read(const Json& j, Color& v, LoadContext& ctx) { v = ReadColor(j, ctx); }
  static Json Write(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static std::optional<double> Number(Color) { return std::nullopt; }
};

template <typename E>
struct SettingCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Kind() {
    std::string k = "one of";
    for (auto& [value, name] : EnumNames<E>::values) k += std::string(" ") + name;
    return k;
  }
  static void Read(const Json& j, E& v, LoadContext& ctx) {
    if (j.is_string()) {
      for (auto& [value, name] : EnumNames<E>::values) {
        if (j.get<std::string>() == name) { v = value; return; }
      }
    } else if (j.is_number_integer()) {
      for (auto& [value, name] : EnumNames<E>::values) {
        if (static_cast<long long>(value) == j.get<long long>()) { v = value; return; }
      }
    }
    ctx.Fail("expected " + Kind() + ", got " + JsonExcerpt(j));
  }
  static Json Write(E v) {
    for (auto& [value, name] : EnumNames<E>::values) {
      if (value == v) return name;
    }
    return static_cast<long long>(v);
  }
  static std::optional<double> Number(E v) { return static_cast<double>(static_cast<long long>(v)); }
};

template <typename E>
const char* EnumName(E v) {
  for (auto& [value, name] : EnumNames<E>::values) {
    if (value == v) return name;
  }
  return "?";
}

template <typename T>
struct SettingCodec<std::vector<T>> {
  static std::string Kind() { return "list of " + SettingCodec<T>::Kind(); }
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + JsonKindName(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) SettingCodec<T>::Read(j[i], v[i], ctx);
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(SettingCodec<T>::Write(e));
    return out;
  }
  static std::optional<double> Number(const std::vector<T>& v) { return static_cast<double>(v.size()); }
};

std::string ObjectPathOf(const GameObject* object);
std::string TypeNameOf(const std::type_info& type);

// A reference to another object of the same template or scene, by path.
template <typename T>
struct SettingCodec<Handle<T>> {
  static std::string Kind() { return "path of an object"; }
  static void Read(const Json& j, Handle<T>& v, LoadContext& ctx) {
    if (j.is_null()) { v.Reset(); return; }
    if (!j.is_string()) ctx.Fail("expected the path of an object, got " + JsonKindName(j));
    Handle<T>* slot = &v;
    ctx.DeferReference(j.get<std::string>(), [slot](GameObject* target, const LoadContext& c) {
      if constexpr (std::is_same_v<T, GameObject>) {
        slot->Reset(target);
      } else if constexpr (std::is_same_v<T, Transform>) {
        slot->Reset(&target->transform());
      } else {
        T* comp = target->GetComponent<T>();
        if (!comp) c.Fail("object '" + ObjectPathOf(target) + "' has no " + TypeNameOf(typeid(T)));
        slot->Reset(comp);
      }
    });
  }
  static Json Write(const Handle<T>& v) {
    T* t = v.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return ObjectPathOf(t);
    else return ObjectPathOf(&t->gameObject());
  }
  static std::optional<double> Number(const Handle<T>&) { return std::nullopt; }
  static GameObject* Target(const Handle<T>& v) {
    T* t = v.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return t;
    else return &t->gameObject();
  }
};

}  // namespace engine
