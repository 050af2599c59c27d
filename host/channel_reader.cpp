/*
 * Turns the host's channel JSON into a ChannelObj in two stages. Read first refuses text that is
 * too big, too deeply nested or not an object, before the record is touched, and only then lets
 * the settings table fill the record key by key. The texts for channel, platform and entrance pass
 * through small reader structs that use the same parsers as the public functions, so both routes
 * accept the same input. A fault inside the table leaves it as an exception, which Read catches
 * and turns into the outcome's error text.
 */
#include "host/channel_reader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <exception>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/setting_table.h"
#include "host/payload_excerpt.h"

namespace deckhand {
namespace {

using Json = nlohmann::json;

// Each "not true or false" item logs a line; past this many only a count follows, so one
// megabyte of "x_x_x" cannot flood the log.
constexpr int kMaxEntranceErrors = 16;

// Tries the names first, then a number that must equal a listed value, so `out` can only receive a
// real member. On failure `out` is left as it was, which lets callers keep their earlier value.
template <typename E>
bool ParseMember(std::string_view text, E& out) {
  for (auto& [value, name] : engine::EnumNames<E>::values) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  // Decimal text: an optional minus and digits, nothing else.
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  // A lone "-" ends here with no digits left. Leading zeros count towards the ten, so "01" can
  // match the value 1 but "00000000001" is refused.
  if (digits.empty() || digits.size() > 10) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  long long n = 0;
  // Parses `text`, not `digits`, so that the minus sign counts: "-1" is compared as -1.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  for (auto& [value, name] : engine::EnumNames<E>::values) {
    if (static_cast<long long>(value) == n) {
      out = value;
      return true;
    }
  }
  return false;
}

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\0'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Only `a` is lowered, so `b` must already be lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// "channelName" and "platform": the member's name (case-sensitive) or its number, as text.
template <typename E>
struct MemberText {
  static std::string Kind() { return "a member's name or number as text"; }
  static void Read(const Json& j, E& v, engine::LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected " + Kind() + ", got " + engine::JsonKindName(j));
    // get_ref throws its own error on another JSON kind, so the kind check has to come first to
    // give the readable message.
    const std::string& text = j.get_ref<const std::string&>();
    if (!ParseMember(text, v)) ctx.Fail("'" + PayloadExcerpt(text, 64) + "' is no member");
  }
};

// "entrance": items joined by "_", see ChannelReader::ParseEntrance.
struct EntranceText {
  static std::string Kind() { return "a text of true and false joined by \"_\""; }
  static void Read(const Json& j, std::vector<bool>& v, engine::LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected " + Kind() + ", got " + engine::JsonKindName(j));
    v = ChannelReader::ParseEntrance(j.get_ref<const std::string&>());
  }
};

using engine::SettingOf;
using R = ChannelObj;

// In the order the keys are read. Every key may be absent: the field then takes its default.
const engine::SettingTable<ChannelObj>& Table() {
  // Moving a row changes which fields survive a fault. With a bad "platform", the eight keys above
  // it already hold new values, while showSideCard and those after it keep what the record had.
  static const engine::SettingTable<ChannelObj> table({
      SettingOf<R, MemberText<Channel>>("channelName", &R::initChannel).Note("the store the game came through"),
      SettingOf<R>("mail", &R::mail).Note("support e-mail shown in the settings"),
      SettingOf<R>("moreGames", &R::moreGames),
      SettingOf<R>("ysclBtn", &R::ysclBtn),
      SettingOf<R>("showMail", &R::showMail),
      SettingOf<R>("showAdIcon", &R::showAdIcon),
      SettingOf<R>("showExit", &R::showExit),
      SettingOf<R>("showLogout", &R::showLogout),
      SettingOf<R, MemberText<Platform>>("platform", &R::platform),
      SettingOf<R>("showSideCard", &R::showSideCard),
      SettingOf<R>("safeSize", &R::safeSize).Note("pixels of safe-area inset on every panel"),
      SettingOf<R, EntranceText>("entrance", &R::entranceArr),
      SettingOf<R>("SCIauthor", &R::SCIauthor),
      SettingOf<R>("SCInumber", &R::SCInumber),
      SettingOf<R>("AGE", &R::AGE).Note("age-rating badge, 1 to 4"),
  });
  return table;
}

engine::TableRules Rules() {
  engine::TableRules rules;
  rules.what = "a channel record";
  // Unknown keys pass, so a host may send more than the table lists. With absent keys reset, a
  // message replaces the whole record: a host cannot send just the one field that changed.
  rules.refuseUnknown = false;
  rules.resetAbsent = true;
  return rules;
}

}  // namespace

bool ChannelReader::ParseChannel(std::string_view text, Channel& out) { return ParseMember(text, out); }
bool ChannelReader::ParsePlatform(std::string_view text, Platform& out) { return ParseMember(text, out); }

// Each item keeps its position, even a bad one: "TRUE_ false_x" gives true, false, false. An empty
// item is bad too, so "true_" gives true and false.
std::vector<bool> ChannelReader::ParseEntrance(std::string_view text) {
  std::vector<bool> out;
  if (text.empty()) return out;
  int errors = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('_', start);
    std::string_view item = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string_view trimmed = Trim(item);
    if (EqualsNoCase(trimmed, "true")) {
      out.push_back(true);
    } else if (EqualsNoCase(trimmed, "false")) {
      out.push_back(false);
    } else {
      // Counting goes on past the limit so the closing line can give the rest: 20 bad items write
      // 16 lines and then "4 more".
      if (++errors <= kMaxEntranceErrors) {
        engine::Log::Error("无法将字符串 '" + PayloadExcerpt(item, 64) + "' 转换为布尔值");
      }
      out.push_back(false);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (errors > kMaxEntranceErrors) {
    engine::Log::Error("entrance: " + std::to_string(errors - kMaxEntranceErrors) +
                       " more items were not true or false and count as false");
  }
  return out;
}

ChannelReader::Outcome ChannelReader::Read(std::string_view json, ChannelObj& record) {
  Outcome outcome;
  // The cheapest test comes first, so an oversized message is neither scanned for depth nor
  // parsed.
  if (json.size() > kMaxBytes) {
    outcome.error = "the message is " + std::to_string(json.size()) + " bytes, over the " +
                    std::to_string(kMaxBytes >> 10) + " KB a channel record may take";
    return outcome;
  }
  if (engine::FindJsonTooDeep(json) != std::string_view::npos) {
    outcome.error = "the message is " + engine::JsonTooDeepReason();
    return outcome;
  }
  // With exceptions off, broken syntax comes back as a discarded value. A valid list or bare
  // number is refused by the same test.
  Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    outcome.error = "the message is not a JSON object";
    return outcome;
  }
  // The table stops at the first fault, leaving the keys before it read: what the host sent is
  // answered with a log line, never with an exception.
  try {
    engine::LoadContext ctx("channel message", false);
    Table().Read(record, doc, ctx, Rules());
  } catch (const std::exception& e) {
    outcome.error = e.what();
    return outcome;
  }
  outcome.complete = true;
  return outcome;
}

}  // namespace deckhand
