#include "host/channel_reader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <functional>

#include "engine/core/log.h"
#include "host/payload_excerpt.h"

namespace deckhand {
namespace {

using Json = nlohmann::json;

// Each "not true or false" item logs a line; past this many only a count follows, so one
// megabyte of "x_x_x" cannot flood the log.
constexpr int kMaxEntranceErrors = 16;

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
  if (digits.empty() || digits.size() > 10) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  long long n = 0;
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

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

const char* KindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "something else";
  }
}

// One key of the record: reads the value into `record`, or says why it cannot.
struct Key {
  const char* name;
  std::function<bool(const Json* value, ChannelObj& record, std::string& error)> read;
};

bool WrongKind(const char* key, const char* wanted, const Json& value, std::string& error) {
  error = std::string("\"") + key + "\" must be " + wanted + ", not " + KindOf(value);
  return false;
}

Key Text(const char* name, std::string ChannelObj::*field) {
  return {name, [name, field](const Json* v, ChannelObj& r, std::string& error) {
            if (!v) {
              r.*field = "";
              return true;
            }
            if (!v->is_string()) return WrongKind(name, "a text", *v, error);
            r.*field = v->get<std::string>();
            return true;
          }};
}

Key Flag(const char* name, bool ChannelObj::*field) {
  return {name, [name, field](const Json* v, ChannelObj& r, std::string& error) {
            if (!v) {
              r.*field = false;
              return true;
            }
            if (!v->is_boolean()) return WrongKind(name, "true or false", *v, error);
            r.*field = v->get<bool>();
            return true;
          }};
}

Key Int32(const char* name, std::int32_t ChannelObj::*field) {
  return {name, [name, field](const Json* v, ChannelObj& r, std::string& error) {
            if (!v) {
              r.*field = 0;
              return true;
            }
            if (!v->is_number_integer()) return WrongKind(name, "a whole number", *v, error);
            bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= INT32_MAX
                                                : v->get<std::int64_t>() >= INT32_MIN && v->get<std::int64_t>() <= INT32_MAX;
            if (!fits) {
              error = std::string("\"") + name + "\" is out of range for a 32-bit number";
              return false;
            }
            r.*field = static_cast<std::int32_t>(v->get<std::int64_t>());
            return true;
          }};
}

template <typename E>
Key Member(const char* name, E ChannelObj::*field, E fallback) {
  return {name, [name, field, fallback](const Json* v, ChannelObj& r, std::string& error) {
            if (!v) {
              r.*field = fallback;
              return true;
            }
            if (!v->is_string()) return WrongKind(name, "a member's name or number as text", *v, error);
            const std::string& text = v->get_ref<const std::string&>();
            if (!ParseMember(text, r.*field)) {
              error = std::string("\"") + name + "\": '" + PayloadExcerpt(text, 64) + "' is no member";
              return false;
            }
            return true;
          }};
}

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      Member("channelName", &ChannelObj::initChannel, Channel::Null),
      Text("mail", &ChannelObj::mail),
      Flag("moreGames", &ChannelObj::moreGames),
      Flag("ysclBtn", &ChannelObj::ysclBtn),
      Flag("showMail", &ChannelObj::showMail),
      Flag("showAdIcon", &ChannelObj::showAdIcon),
      Flag("showExit", &ChannelObj::showExit),
      Flag("showLogout", &ChannelObj::showLogout),
      Member("platform", &ChannelObj::platform, Platform::Null),
      Flag("showSideCard", &ChannelObj::showSideCard),
      Int32("safeSize", &ChannelObj::safeSize),
      {"entrance",
       [](const Json* v, ChannelObj& r, std::string& error) {
         if (!v) {
           r.entranceArr.clear();
           return true;
         }
         if (!v->is_string()) return WrongKind("entrance", "a text", *v, error);
         r.entranceArr = ChannelReader::ParseEntrance(v->get_ref<const std::string&>());
         return true;
       }},
      Text("SCIauthor", &ChannelObj::SCIauthor),
      Text("SCInumber", &ChannelObj::SCInumber),
      Int32("AGE", &ChannelObj::AGE),
  };
  return keys;
}

}  // namespace

bool ChannelReader::ParseChannel(std::string_view text, Channel& out) { return ParseMember(text, out); }
bool ChannelReader::ParsePlatform(std::string_view text, Platform& out) { return ParseMember(text, out); }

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
  if (json.size() > kMaxBytes) {
    outcome.error = "the message is " + std::to_string(json.size()) + " bytes, over the " +
                    std::to_string(kMaxBytes >> 10) + " KB a channel record may take";
    return outcome;
  }
  Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    outcome.error = "the message is not a JSON object";
    return outcome;
  }
  for (const Key& key : Keys()) {
    auto it = doc.find(key.name);
    const Json* value = it == doc.end() ? nullptr : &*it;
    if (!key.read(value, record, outcome.error)) return outcome;
  }
  outcome.complete = true;
  return outcome;
}

}  // namespace deckhand
