#pragma once
// Scene and template data refer to records by their resource path:
//   "currentHook": "Records/Hooks/Hook1"
// A fault in the record is reported with the setting that named it.
#include <optional>
#include <string>

#include "engine/core/setting_codecs.h"
#include "fishing/records.h"

namespace deckhand {

template <typename R>
struct RecordCodec {
  static std::string Kind() { return "record path \"Records/<Kind>/<Name>\""; }
  static void Read(const engine::Json& j, std::shared_ptr<const R>& v, engine::LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a record path, got " + engine::JsonKindName(j));
    try {
      v = Records::Load<R>(j.get<std::string>());
    } catch (const engine::DataError& e) {
      ctx.Fail(e.what());
    }
  }
  // A record made in code (or a caught clone) has no path: it writes as null.
  static engine::Json Write(const std::shared_ptr<const R>& v) {
    std::string path = Records::PathOf(v.get());
    return path.empty() ? engine::Json(nullptr) : engine::Json(path);
  }
  static std::optional<double> Number(const std::shared_ptr<const R>&) { return std::nullopt; }
};

}  // namespace deckhand

template <>
struct engine::SettingCodec<deckhand::FishKindPtr> : deckhand::RecordCodec<deckhand::FishItem> {};
template <>
struct engine::SettingCodec<deckhand::HookItemPtr> : deckhand::RecordCodec<deckhand::HookItem> {};
template <>
struct engine::SettingCodec<deckhand::RodItemPtr> : deckhand::RecordCodec<deckhand::RodItem> {};
template <>
struct engine::SettingCodec<deckhand::KnifePtr> : deckhand::RecordCodec<deckhand::Knife> {};
template <>
struct engine::SettingCodec<deckhand::CustomerPtr> : deckhand::RecordCodec<deckhand::Customer> {};
