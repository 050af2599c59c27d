/*
 * Turns the host's JSON description of a native ad into a VantorNaviteAdData and back. Each record
 * has one settings table pairing keys with fields, and the same table serves reading and writing,
 * so an entry added there works in both directions. The ad's table reaches the item, config and
 * icon tables through codecs, each given its own rules. FromJson checks size, then nesting depth,
 * then syntax before a table sees the data, and turns whatever the tables throw into an error
 * text.
 */
#include "host/vantor_navite_ad_data.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/core/json_depth.h"
#include "engine/core/setting_table.h"

namespace deckhand {
namespace {

using Json = nlohmann::json;
using engine::SettingOf;

// The host's convention for these records: absent keys and null keep the defaults, unknown
// keys are ignored.
engine::TableRules HostRules(std::string what) {
  engine::TableRules r;
  r.what = std::move(what);
  // A key misspelt in one of the tables therefore goes unreported: the field just keeps its
  // default.
  r.refuseUnknown = false;
  r.nullIsAbsent = true;
  return r;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// the other rules and the tables below work the same way.
const engine::TableRules& AdRules() {
  static const engine::TableRules rules = HostRules("a native ad");
  return rules;
}
const engine::TableRules& ItemRules() {
  static const engine::TableRules rules = HostRules("an entry of \"adList\"");
  return rules;
}
const engine::TableRules& ConfigRules() {
  static const engine::TableRules rules = HostRules("\"config\"");
  return rules;
}
const engine::TableRules& IconRules() {
  static const engine::TableRules rules = HostRules("\"icon\"");
  return rules;
}

// Picture URL lists: a null entry is an empty URL.
struct Urls {
  static std::string Kind() { return "a list of texts"; }
  // Fills `out` first and moves it into `v` at the end, so a wrong entry leaves `v` as it was. The
  // code counts on Fail leaving by exception, which FromJson catches; were it to return, the loop
  // would go on over a value that is not a list.
  static void Read(const Json& j, std::vector<std::string>& v, engine::LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of texts, got " + engine::JsonKindName(j));
    std::vector<std::string> out;
    out.reserve(j.size());
    for (const Json& e : j) {
      // The empty text keeps the later entries at their positions: ["a", null, "b"] gives three
      // entries with "b" still at index 2.
      if (e.is_null()) out.emplace_back();
      else if (e.is_string()) out.push_back(e.get<std::string>());
      else ctx.Fail("expected a list of texts, got " + engine::JsonKindName(e) + " in it");
    }
    v = std::move(out);
  }
  // An entry that was read from null is written as "", not as null.
  static Json Write(const std::vector<std::string>& v) { return Json(v); }
};

const engine::SettingTable<VantorNaviteAdItem>& ItemTable() {
  using R = VantorNaviteAdItem;
  static const engine::SettingTable<R> table({
      SettingOf<R>("adId", &R::adId).Note("reported back with every impression, click and close"),
      SettingOf<R>("title", &R::title),
      SettingOf<R>("desc", &R::desc),
      SettingOf<R>("source", &R::source),
      SettingOf<R>("icon", &R::icon).Note("URL of the mini icon's picture"),
      SettingOf<R, Urls>("imgUrlList", &R::imgUrlList).Note("picture URLs, the first for single-picture layouts"),
      SettingOf<R, Urls>("videoUrlList", &R::videoUrlList),
      SettingOf<R, Urls>("videoRatio", &R::videoRatio),
      SettingOf<R>("logoUrl", &R::logoUrl),
      SettingOf<R>("clickBtnTxt", &R::clickBtnTxt),
      SettingOf<R>("creativeType", &R::creativeType).Note("layout: 2-4 big picture, 6 and 9 video, 7 small, 8 three; +100 the same"),
      SettingOf<R>("interactionType", &R::interactionType),
  });
  return table;
}

const engine::SettingTable<VantorADConfig>& ConfigTable() {
  using R = VantorADConfig;
  static const engine::SettingTable<R> table({
      SettingOf<R>("closeBgBtn", &R::closeBgBtn).Note("a tap on the close button's background is a click"),
      SettingOf<R>("isTest", &R::isTest).Note("tints the close button's hit area"),
      SettingOf<R>("isTextBtn", &R::isTextBtn).Note("a tap on the texts is a click"),
      SettingOf<R>("closeBtnWidth", &R::closeBtnWidth).Note("pixels"),
      SettingOf<R>("closeBtnHeight", &R::closeBtnHeight).Note("pixels"),
      SettingOf<R>("closePosX", &R::closePosX).Note("pixels"),
      SettingOf<R>("closePosY", &R::closePosY).Note("pixels, applied negated"),
  });
  return table;
}

const engine::SettingTable<VantorIconAd>& IconTable() {
  using R = VantorIconAd;
  static const engine::SettingTable<R> table({
      SettingOf<R>("type", &R::type).Note("2: the mini icon; anything else: the full icon form"),
      SettingOf<R>("horizontal", &R::horizontal).Note("\"left\", \"right\", anything else centred"),
      SettingOf<R>("vertical", &R::vertical).Note("\"top\", \"bottom\", anything else middle"),
      SettingOf<R>("horizontal_num", &R::horizontal_num).Note("pixels from that anchor"),
      SettingOf<R>("vertical_num", &R::vertical_num).Note("pixels from that anchor"),
  });
  return table;
}

const engine::SettingTable<VantorNaviteAdData>& AdTable() {
  using R = VantorNaviteAdData;
  // The codecs are given functions rather than tables because a template argument must be known at
  // compile time, while the tables are built at run time.
  static const engine::SettingTable<R> table({
      SettingOf<R, engine::TableListCodec<VantorNaviteAdItem, &ItemTable, &ItemRules>>("adList", &R::adList)
          .Note("only the first ad is shown"),
      SettingOf<R>("code", &R::code).Note("200: an ad is there; anything else shows nothing"),
      SettingOf<R, engine::TableCodec<VantorADConfig, &ConfigTable, &ConfigRules>>("config", &R::config),
      SettingOf<R, engine::TableCodec<VantorIconAd, &IconTable, &IconRules>>("icon", &R::icon),
  });
  return table;
}

// Texts from the host may hold anything; invalid UTF-8 is written replaced, never thrown on.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

// Starts at the outermost table, whose codecs write the list, config and icon with it; the two
// overloads below start at their own table and give that record alone. The result is a single line
// without indentation.
std::string VantorNaviteAdData::ToJson() const { return Dump(AdTable().Write(*this)); }
std::string VantorNaviteAdData::ToJson(const VantorADConfig& config) { return Dump(ConfigTable().Write(config)); }
std::string VantorNaviteAdData::ToJson(const VantorIconAd& icon) { return Dump(IconTable().Write(icon)); }

// `error` is written only when nothing is returned; on success it keeps what the caller had in it.
// A result does not mean there is an ad to show: "{}" is accepted and gives code 0 and an empty
// `adList`, so callers must check both.
std::optional<VantorNaviteAdData> VantorNaviteAdData::FromJson(std::string_view json, std::string& error) {
  // The limit itself still passes: 1048576 bytes are read, one more is refused as "over 1024 KB".
  if (json.size() > kMaxBytes) {
    error = "the description is " + std::to_string(json.size()) + " bytes, over " + std::to_string(kMaxBytes >> 10) + " KB";
    return std::nullopt;
  }
  // Has to come before the parse: it scans the raw text, so nesting that is too deep is turned
  // down before a tree is built from it.
  if (engine::FindJsonTooDeep(json) != std::string_view::npos) {
    error = "the description is " + engine::JsonTooDeepReason();
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which the next test
  // catches. A bare array or number parses well but is refused there too.
  Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the description is not a JSON object";
    return std::nullopt;
  }
  // A value of the wrong kind makes the whole description unreadable; it never throws out.
  try {
    // Local to the try block, so a failure halfway through drops the partly filled record instead
    // of handing it out.
    VantorNaviteAdData data;
    engine::LoadContext ctx("native ad", false);
    AdTable().Read(data, doc, ctx, AdRules());
    return data;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace deckhand
