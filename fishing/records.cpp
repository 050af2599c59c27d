/*
 * Turns a record path into a shared, read-only object filled from a JSON file. Each record type
 * has a Kind specialization giving its folder, its name in messages and its table of fields with
 * their checks. Records::Load checks the path against that Kind, has FileOf find the file, and
 * then either returns the cached object or reads a new one through the table and caches it. PathOf
 * searches the same cache in the other direction, from object to path. Faults found in the path
 * are thrown as engine::DataError by Fault.
 */
#include "fishing/records.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/process_reset.h"
#include "engine/core/resource_rules.h"
#include "engine/core/resources.h"
#include "engine/core/setting_codecs.h"
#include "engine/core/setting_table.h"
#include "fishing/level_goal.h"
#include "fishing/upgrade_records.h"

namespace deckhand {
namespace {

using engine::Json;
using engine::LoadContext;

template <typename R>
using Entry = engine::SettingDef<R>;
using engine::AtLeast;
using engine::NotEmpty;
using engine::SettingOf;

// Object templates the record points at must exist; an empty path means "none yet".
auto TemplatePath() { return engine::ExistingTemplate(); }

// A sprite path kept as text (drawn only at the fish table): empty, or a picture file there is.
auto ExistingSprite() {
  // The check answers with the fault as text, and an empty answer means the path is accepted.
  return [](const std::string& path) -> std::string {
    if (path.empty() || engine::Resources::FileFor(path, {".png", ".jpg"})) return "";
    return "no picture '" + path + "' under assets";
  };
}

// A number the game divides or scales by: above 0 and finite.
auto Positive() { return engine::Above(0); }

// What Load needs to know about a record type. The general template is left undefined, so loading
// a type that has no specialization fails to compile instead of failing at run time.
template <typename R>
struct Kind;

template <>
struct Kind<FishItem> {
  static constexpr const char* folder = "Fish";
  static constexpr const char* what = "fish";
  static std::vector<Entry<FishItem>> Fields() {
    using R = FishItem;
    // FishItem's `kind` is not listed because it is not read from the file: Load fills it with the
    // record's path.
    return {SettingOf<R>("fishName", &R::fishName).Required().Check(NotEmpty()),
            SettingOf<R>("fishNameChinese", &R::fishNameChinese).Note("empty: the same as fishName"),
            SettingOf<R>("scaled", &R::scaled),
            SettingOf<R>("sprite", &R::sprite).Required(),
            SettingOf<R>("camSize", &R::camSize).Note("orthographic size of the fish table's camera").Check(Positive()),
            SettingOf<R>("scaleValue", &R::scaleValue).Note("coins of value each removed scale adds").Check(AtLeast(0)),
            SettingOf<R>("scaleDurability", &R::scaleDurability).Note("scrapes a scale takes, at least 1").Check(AtLeast(1)),
            SettingOf<R>("value", &R::value).Note("coins, at least 0").Check(AtLeast(0)),
            SettingOf<R>("scalingTemplate", &R::scalingTemplate).Note("template resource path").Check(TemplatePath()),
            SettingOf<R>("tableSprite", &R::tableSprite)
                .Note("sprite path: the fish table's picture of it, drawn on the scaling template's \"Body\"")
                .Check(ExistingSprite()),
            SettingOf<R>("helpText", &R::helpText),
            SettingOf<R>("helpTextChinese", &R::helpTextChinese),
            SettingOf<R>("depth", &R::depth).Note("metres below the boat, for the catch log; 0: not told").Check(AtLeast(0)),
            SettingOf<R>("swimTemplate", &R::swimTemplate)
                .Note("template of the fish in the water, with its picture on a child \"Sprite\"")
                .Check(TemplatePath()),
            SettingOf<R>("swim", &R::swim).Note("settings laid over the swimming template's components")};
  }
};

// The fields that hooks, rods and knives inherit from Item. It is a template on the concrete type
// because Join can only combine entries made for the same type.
template <typename R>
std::vector<Entry<R>> ItemFields() {
  return {SettingOf<R>("DisplayName", &Item::DisplayName).Required().Check(NotEmpty()),
          SettingOf<R>("DisplayNameChinese", &Item::DisplayNameChinese).Note("empty: the same as DisplayName"),
          SettingOf<R>("DisplayImage", &Item::DisplayImage).Required()};
}

template <typename R>
std::vector<Entry<R>> Join(std::vector<Entry<R>> a, std::vector<Entry<R>> b) {
  // The shared item fields stay in front, followed by the type's own.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <>
struct Kind<HookItem> {
  static constexpr const char* folder = "Hooks";
  static constexpr const char* what = "hook";
  static std::vector<Entry<HookItem>> Fields() {
    using R = HookItem;
    return Join(ItemFields<R>(),
                {SettingOf<R>("damage", &R::damage).Note("health taken off a fish per hit, at least 1").Check(AtLeast(1)),
                 SettingOf<R>("maxFishesHooked", &R::maxFishesHooked).Note("fish, at least 1").Check(AtLeast(1)),
                 SettingOf<R>("projectileTemplate", &R::projectileTemplate)
                     .Note("template resource path of the hook the launcher fires")
                     .Check(TemplatePath())});
  }
};

template <>
struct Kind<RodItem> {
  static constexpr const char* folder = "Rods";
  static constexpr const char* what = "rod";
  static std::vector<Entry<RodItem>> Fields() {
    using R = RodItem;
    return Join(ItemFields<R>(),
                {SettingOf<R>("maxDepthTime", &R::maxDepthTime).Note("whole seconds of a dive, at least 1").Check(AtLeast(1)),
                 SettingOf<R>("retractionSpeed", &R::retractionSpeed).Note("units per second, at least 1").Check(AtLeast(1)),
                 SettingOf<R>("hookMoveSpeed", &R::hookMoveSpeed).Note("units per second, at least 0").Check(AtLeast(0)),
                 SettingOf<R>("speed", &R::speed).Note("the hook's dive speed, units per second, at least 1").Check(AtLeast(1))});
  }
};

template <>
struct Kind<Knife> {
  static constexpr const char* folder = "Knives";
  static constexpr const char* what = "knife";
  static std::vector<Entry<Knife>> Fields() {
    using R = Knife;
    return Join(ItemFields<R>(),
                {SettingOf<R>("knife_template", &R::knife_template).Note("template resource path").Check(TemplatePath()),
                 SettingOf<R>("maxSpeed", &R::maxSpeed).Note("swipe speed, screen pixels per second, at least 1").Check(AtLeast(1)),
                 SettingOf<R>("damage", &R::damage).Note("at least 1").Check(AtLeast(1))});
  }
};

template <>
struct Kind<Customer> {
  static constexpr const char* folder = "Customers";
  static constexpr const char* what = "customer";
  static std::vector<Entry<Customer>> Fields() {
    using R = Customer;
    // Feeding counts on every customer arriving hungry: a hunger of 0 would pay at once.
    return {SettingOf<R>("customer_name", &R::customer_name).Required().Check(NotEmpty()),
            SettingOf<R>("customer_name_chinese", &R::customer_name_chinese).Note("empty: the same as customer_name"),
            SettingOf<R>("customer_template", &R::customer_template).Note("template resource path").Check(TemplatePath()),
            SettingOf<R>("hunger", &R::hunger).Note("fish value a customer eats before paying, at least 1").Check(AtLeast(1)),
            SettingOf<R>("moneyToGive", &R::moneyToGive).Note("coins paid when full, at least 0").Check(AtLeast(0))};
  }
};

template <>
struct Kind<LevelGoal> {
  static constexpr const char* folder = "Levels";
  static constexpr const char* what = "level";
  static std::vector<Entry<LevelGoal>> Fields() {
    using R = LevelGoal;
    // Both fields are required, so a level file cannot fall back on a default for its count or its
    // time.
    return {SettingOf<R>("fishCount", &R::fishCount).Note("fish to catch, at least 1").Required().Check(AtLeast(1)),
            SettingOf<R>("seconds", &R::seconds).Note("seconds of play on the deck, above 0").Required().Check(Positive())};
  }
};

// The shop reads its lines without testing their size.
auto NotEmptyLine() {
  return engine::Must([](const auto& entries) { return !entries.empty(); },
                      "an upgrade line needs at least one entry: level 0 is the starting equipment");
}

// One field list for the three upgrade lines, which differ only in the type of their entries.
// Index 0 is the starting equipment, so a line of four entries offers three purchases.
template <typename L>
std::vector<Entry<L>> LineFields() {
  return {SettingOf<L>("entries", &L::entries)
              .Note("level 0 first: the starting equipment, then one entry per level bought")
              .Required()
              .Check(NotEmptyLine())};
}

template <>
struct Kind<HookUpgradeLine> {
  static constexpr const char* folder = "Upgrades";
  static constexpr const char* what = "hook upgrade line";
  static std::vector<Entry<HookUpgradeLine>> Fields() { return LineFields<HookUpgradeLine>(); }
};

template <>
struct Kind<RodUpgradeLine> {
  static constexpr const char* folder = "Upgrades";
  static constexpr const char* what = "rod upgrade line";
  static std::vector<Entry<RodUpgradeLine>> Fields() { return LineFields<RodUpgradeLine>(); }
};

template <>
struct Kind<KnifeUpgradeLine> {
  static constexpr const char* folder = "Upgrades";
  static constexpr const char* what = "knife upgrade line";
  static std::vector<Entry<KnifeUpgradeLine>> Fields() { return LineFields<KnifeUpgradeLine>(); }
};

// Holds a record of any type. The pointer to void still destroys the object correctly, since a
// shared_ptr remembers the deleter it was created with. `resource` is the path as spelled in the
// load that filled the entry.
struct Cached {
  std::shared_ptr<const void> record;
  std::string resource;
};

// Keyed by kind and file, so a test that moves the assets folder never sees an old record, and
// the three upgrade lines, which share a folder, never read one file as another kind.
std::map<std::string, Cached>& Cache() {
  // A local static is built on first use, so the cache exists even when something reaches for it
  // during static initialization.
  static std::map<std::string, Cached> cache;
  return cache;
}

// Splits at each '/' and keeps empty parts, so that FileOf can refuse them: "Records//Tuna" gives
// "Records", "" and "Tuna". The result has at least one part, even for empty text.
std::vector<std::string> Segments(const std::string& resource) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t slash = resource.find('/', start);
    out.push_back(resource.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// "assets/records/fish/Tuna.json", as the template loader names its files.
std::string DisplayName(const std::filesystem::path& file) {
  // Works on the text of the path alone, so it can also name a file that does not exist, as
  // FileOf's last fault needs.
  return file.lexically_relative(engine::Resources::AssetsDir().parent_path()).string();
}

[[noreturn]] void Fault(const std::string& resource, const std::string& what) {
  throw engine::DataError("record '" + resource + "': " + what);
}

}  // namespace

// Accepts three or more parts, so it can resolve a path in a deeper folder, while Load insists on
// exactly three.
std::filesystem::path Records::FileOf(const std::string& resource) {
  std::vector<std::string> parts = Segments(resource);
  if (parts.size() < 3 || Lower(parts[0]) != "records") {
    Fault(resource, "a record path reads \"Records/<Kind>/<Name>\"");
  }
  for (const std::string& p : parts) {
    // A ".." part could lead out of the assets folder. A backslash is refused because Segments
    // does not split on it, though Windows treats it as a separator.
    if (p.empty() || p == "." || p == ".." || p.find('\\') != std::string::npos) {
      Fault(resource, "a record path has no empty, \".\" or \"..\" parts");
    }
  }
  std::filesystem::path file = engine::Resources::AssetsDir();
  // Stops before the last part, whose case is kept: "Records/Fish/Tuna" and "records/FISH/Tuna"
  // name the same file, but "Records/Fish/tuna" asks for tuna.json, which is another file where
  // the file system tells case apart.
  for (size_t i = 0; i + 1 < parts.size(); ++i) file /= Lower(parts[i]);
  file /= parts.back() + ".json";
  std::error_code ec;
  // With the error_code overload a file system error counts as "no such file" and becomes a
  // DataError, instead of escaping as a std::filesystem exception.
  if (!std::filesystem::is_regular_file(file, ec)) Fault(resource, "no record file " + DisplayName(file));
  return file;
}

template <typename R>
std::shared_ptr<const R> Records::Load(const std::string& resource) {
  std::vector<std::string> parts = Segments(resource);
  // Catches a path of the wrong kind before the disk is touched: loading a HookItem from
  // "Records/Fish/Tuna" fails here because "fish" is not "hooks". The size is tested first, which
  // makes the two index reads valid.
  if (parts.size() != 3 || Lower(parts[0]) != "records" || Lower(parts[1]) != Lower(Kind<R>::folder)) {
    Fault(resource, std::string("expected a ") + Kind<R>::what + " record, \"Records/" + Kind<R>::folder + "/<Name>\"");
  }
  // Runs before the cache lookup, because the key is built from the resolved file. A record whose
  // file has since been removed therefore faults even if it is cached.
  std::filesystem::path file = FileOf(resource);
  // For a tuna the key is "fish:" followed by the file's path. Since the folders are already in
  // lower case, different spellings of them share one entry.
  std::string key = std::string(Kind<R>::what) + ":" + file.string();
  // The cast back from void is valid only because the key begins with `what`, which differs for
  // each Kind. A new Kind must keep its `what` unique.
  if (auto it = Cache().find(key); it != Cache().end()) return std::static_pointer_cast<const R>(it->second.record);

  const Json& j = engine::Resources::LoadJsonFile(file);
  LoadContext ctx(DisplayName(file), false);
  // Built once per record type, at the first load that misses the cache, and reused afterwards.
  static const engine::SettingTable<R> table(Kind<R>::Fields());
  engine::TableRules rules;
  rules.what = std::string("a ") + Kind<R>::what + " record";
  auto record = std::make_shared<R>();
  // The record is filled while it can still be changed and cached only after the read returns. If
  // the read throws, nothing is stored and the next Load tries again.
  table.Read(*record, j, ctx, rules);
  // PlayerInventory saves this path with each kept fish and passes it back to Load at the next
  // start. The `if constexpr` keeps the line from being compiled for types that have no `kind`.
  if constexpr (std::is_same_v<R, FishItem>) record->kind = resource;
  Cache()[key] = {record, resource};
  return record;
}

// Compares addresses, not contents, by walking the whole cache, so a clone is not found even when
// its fields are equal. A record still held after ClearCache is not found either.
std::string Records::PathOf(const void* record) {
  if (!record) return "";
  for (auto& [key, cached] : Cache()) {
    if (cached.record.get() == record) return cached.resource;
  }
  return "";
}

// Records held elsewhere stay alive through their own pointers, but the next Load of the same path
// makes a new object with a different address.
void Records::ClearCache() { Cache().clear(); }

// Load's body and the Kind specializations are visible only in this source file, so each loadable
// type has to be instantiated here. A new record type needs both a Kind and a line in this list,
// or its callers will not link.
template std::shared_ptr<const FishItem> Records::Load<FishItem>(const std::string&);
template std::shared_ptr<const HookItem> Records::Load<HookItem>(const std::string&);
template std::shared_ptr<const RodItem> Records::Load<RodItem>(const std::string&);
template std::shared_ptr<const Knife> Records::Load<Knife>(const std::string&);
template std::shared_ptr<const Customer> Records::Load<Customer>(const std::string&);
template std::shared_ptr<const LevelGoal> Records::Load<LevelGoal>(const std::string&);
template std::shared_ptr<const HookUpgradeLine> Records::Load<HookUpgradeLine>(const std::string&);
template std::shared_ptr<const RodUpgradeLine> Records::Load<RodUpgradeLine>(const std::string&);
template std::shared_ptr<const KnifeUpgradeLine> Records::Load<KnifeUpgradeLine>(const std::string&);

namespace {
// Registers the cache with the engine's process reset, so that records loaded before a reset are
// read from their files again after it.
const engine::ResetRegistration recordsCacheReset("Records cache", [] { Records::ClearCache(); });
}  // namespace

}  // namespace deckhand
