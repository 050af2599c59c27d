#pragma once
// One settings table for every owner of JSON data: component types, game records and the host's
// records. Each entry is one line of contract, in the manner of a `...Def` struct:
//
//   Setting("moveSpeed", &HookMovement::moveSpeed).Note("units per second, at least 0").Check(AtLeast(0))
//   SettingOf<FishItem>("fishName", &FishItem::fishName).Required().Check(NotEmpty())
//   Setting("isRetracting", &HookMovement::isRetracting).ReadOnly()
//
//   name       the JSON key; scenario scripts (`expect Type.field`), dump and messages use it too
//   member     the field it fills, read and written by its kind's SettingCodec (or a given codec)
//   note       its unit or range in one line; every fault of the setting repeats it
//   check      a rule the value must keep (a range, or a predicate with its message), applied
//              whenever data sets the value
//   required   data must give it (a record file; the component entry that declares it)
//   read-only  run-time state: scripts and dump read it, data may not set it
//
// Every fault goes through LoadContext::Fail, so it is a DataError naming the file, the object
// and the setting. Host records catch it: what the host sends is never allowed to throw.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/load_context.h"
#include "engine/core/setting_codecs.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;

template <typename Owner>
struct SettingDef {
  std::string name;
  std::string kind;  // for messages: "number", "true or false", "path of an object", ...
  std::string note;  // unit or range, one line; empty where the kind says it all
  bool required = false;
  bool readOnly = false;
  std::function<void(Owner&, const Json&, LoadContext&)> read;  // decodes; throws DataError
  std::function<std::string(const Owner&)> check;               // "" when the value is right, else why not
  std::function<Json(const Owner&)> write;
  std::function<std::optional<double>(const Owner&)> number;  // enumerations also read as numbers
  std::function<GameObject*(const Owner&)> target;           // references: the object referred to
  std::function<void(Owner&)> reset;                          // back to the owner's own default
};

// " (units per second)" after a fault, when the setting has a note.
template <typename Owner>
std::string NoteOf(const SettingDef<Owner>& s) {
  return s.note.empty() ? "" : " (" + s.note + ")";
}

// Sets one setting from data: refuses run-time state, decodes, then checks the value.
template <typename Owner>
void ApplySetting(const SettingDef<Owner>& s, Owner& owner, const Json& value, LoadContext& ctx) {
  if (s.readOnly) {
    ctx.Fail("is run-time state" + NoteOf(s) + ": scenario scripts and dump read it, data cannot set it");
  }
  s.read(owner, value, ctx);
  if (s.check) {
    if (std::string why = s.check(owner); !why.empty()) ctx.Fail(why + NoteOf(s));
  }
}

// The entry under construction: knows its member's type, so that checks can be typed.
template <typename Owner, typename C, typename T, typename Codec>
class SettingEntry : public SettingDef<Owner> {
 public:
  SettingEntry(std::string name, T C::*member) : member_(member) {
    this->name = std::move(name);
    this->kind = Codec::Kind();
    this->read = [member](Owner& o, const Json& j, LoadContext& ctx) { Codec::Read(j, Of(o, member), ctx); };
    if constexpr (requires(const T& v) { Codec::Write(v); }) {
      this->write = [member](const Owner& o) { return Json(Codec::Write(Of(o, member))); };
    }
    if constexpr (requires(const T& v) { Codec::Number(v); }) {
      this->number = [member](const Owner& o) -> std::optional<double> { return Codec::Number(Of(o, member)); };
    } else {
      this->number = [](const Owner&) -> std::optional<double> { return std::nullopt; };
    }
    if constexpr (requires(const T& v) { Codec::Target(v); }) {
      this->target = [member](const Owner& o) { return Codec::Target(Of(o, member)); };
    }
    // Only plain records get a reset: a component is never made just to learn its defaults.
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C> && !std::is_polymorphic_v<C>) {
      this->reset = [member](Owner& o) { Of(o, member) = C{}.*member; };
    }
  }

  SettingEntry Note(std::string note) const {
    SettingEntry e = *this;
    e.note = std::move(note);
    return e;
  }
  SettingEntry Required() const {
    SettingEntry e = *this;
    e.required = true;
    return e;
  }
  SettingEntry ReadOnly() const {
    SettingEntry e = *this;
    e.readOnly = true;
    return e;
  }
  // `rule(value)` returns "" when the value is right and otherwise says why it is not. Rules
  // added one after another all apply, in that order.
  template <typename Rule>
  SettingEntry Check(Rule rule) const {
    SettingEntry e = *this;
    auto before = e.check;
    T C::*member = member_;
    e.check = [before, rule, member](const Owner& o) -> std::string {
      if (before) {
        if (std::string why = before(o); !why.empty()) return why;
      }
      return rule(Of(o, member));
    };
    return e;
  }

 private:
  // Owner and C are the same type, a component type and its registered subtype, or a record
  // and the base that declares the member.
  static T& Of(Owner& o, T C::*member) { return static_cast<C&>(o).*member; }
  static const T& Of(const Owner& o, T C::*member) { return static_cast<const C&>(o).*member; }
  T C::*member_;
};

// An entry of any owner's table; `Codec` replaces the member kind's own SettingCodec.
template <typename Owner, typename Codec = void, typename C, typename T>
auto SettingOf(std::string name, T C::*member) {
  using K = std::conditional_t<std::is_void_v<Codec>, SettingCodec<T>, Codec>;
  return SettingEntry<Owner, C, T, K>(std::move(name), member);
}

// How a whole JSON object meets a table.
struct TableRules {
  std::string what = "an object";  // "a hook record": said in messages
  bool refuseUnknown = true;       // data files: a key that no entry has is a fault
  bool resetAbsent = false;        // host records: an absent key gives the field its default
  bool nullIsAbsent = false;       // a JSON null counts as an absent key
};

template <typename Owner>
class SettingTable {
 public:
  SettingTable(std::vector<SettingDef<Owner>> entries) : entries_(std::move(entries)) {}

  const std::vector<SettingDef<Owner>>& entries() const { return entries_; }
  const SettingDef<Owner>* Find(std::string_view name) const {
    for (auto& s : entries_) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
  std::string Names() const {
    std::string out;
    for (auto& s : entries_) out += (out.empty() ? "" : ", ") + s.name;
    return out.empty() ? "(none)" : out;
  }

  // Reads `object` into `owner`, entry by entry in the table's order; the first fault stops
  // the reading (entries read before it keep their new values). A "comment" key is always
  // allowed. Inside another table's entry the names read "outer.inner".
  void Read(Owner& owner, const Json& object, LoadContext& ctx, const TableRules& rules) const {
    const std::string outer = ctx.settingName;
    const std::string prefix = outer.empty() ? "" : outer + ".";
    if (!object.is_object()) ctx.Fail(rules.what + " is an object of fields, got " + JsonKindName(object));
    if (rules.refuseUnknown) {
      for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "comment" || Find(it.key())) continue;
        ctx.settingName = prefix + it.key();
        ctx.Fail("unknown field (" + rules.what + " has: " + Names() + ")");
      }
    }
    for (const SettingDef<Owner>& s : entries_) {
      ctx.settingName = prefix + s.name;
      auto it = object.find(s.name);
      bool absent = it == object.end() || (rules.nullIsAbsent && it->is_null());
      if (absent) {
        if (s.required) ctx.Fail("missing: " + rules.what + " needs it" + NoteOf(s));
        if (rules.resetAbsent && s.reset) s.reset(owner);
        continue;
      }
      ApplySetting(s, owner, *it, ctx);
    }
    ctx.settingName = outer;
  }

  // The record as an object of its writable entries, in the table's order (the reverse of Read).
  Json Write(const Owner& owner) const {
    Json out = Json::object();
    for (const SettingDef<Owner>& s : entries_) {
      if (s.write) out[s.name] = s.write(owner);
    }
    return out;
  }

 private:
  std::vector<SettingDef<Owner>> entries_;
};

// Reads a nested object through its own table (the native ad's "config"). A table is given by
// a function returning it, so that the codec is a type: TableCodec<VantorADConfig, &ConfigTable>.
template <typename T, const SettingTable<T>& (*Table)(), const TableRules& (*Rules)()>
struct TableCodec {
  static std::string Kind() { return "an object"; }
  static void Read(const Json& j, T& v, LoadContext& ctx) { Table().Read(v, j, ctx, Rules()); }
  static Json Write(const T& v) { return Table().Write(v); }
};

// A list of such objects, each read from the defaults: "adList[0].title" in messages.
template <typename T, const SettingTable<T>& (*Table)(), const TableRules& (*Rules)()>
struct TableListCodec {
  static std::string Kind() { return "a list of objects"; }
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of objects, got " + JsonKindName(j));
    const std::string outer = ctx.settingName;
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.settingName = outer + "[" + std::to_string(i) + "]";
      Table().Read(out.emplace_back(), j[i], ctx, Rules());
    }
    ctx.settingName = outer;
    v = std::move(out);
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& e : v) out.push_back(Table().Write(e));
    return out;
  }
};

// ---- Rules for Check(): each returns "" or why the value is not right.

inline std::string FormatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Numbers: a value that is not finite keeps no range.
inline auto AtLeast(double low) {
  return [low](const auto& v) -> std::string {
    double d = static_cast<double>(v);
    if (std::isfinite(d) && d >= low) return "";
    return "must be at least " + FormatNumber(low) + ", got " + FormatNumber(d);
  };
}

inline auto Above(double low) {
  return [low](const auto& v) -> std::string {
    double d = static_cast<double>(v);
    if (std::isfinite(d) && d > low) return "";
    return "must be a number above " + FormatNumber(low) + ", got " + FormatNumber(d);
  };
}

inline auto Between(double low, double high) {
  return [low, high](const auto& v) -> std::string {
    double d = static_cast<double>(v);
    if (std::isfinite(d) && d >= low && d <= high) return "";
    return "must be between " + FormatNumber(low) + " and " + FormatNumber(high) + ", got " + FormatNumber(d);
  };
}

// Texts and lists.
inline auto NotEmpty() {
  return [](const auto& v) -> std::string { return v.empty() ? "must not be empty" : ""; };
}

// Any other rule: `why` is said when `ok(value)` is false.
template <typename Pred>
auto Must(Pred ok, std::string why) {
  return [ok, why](const auto& v) -> std::string { return ok(v) ? "" : why; };
}

}  // namespace engine
