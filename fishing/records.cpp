#include "fishing/records.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/setting_codecs.h"
#include "fishing/upgrade_records.h"

namespace deckhand {
namespace {

using engine::Json;
using engine::LoadContext;

template <typename R>
struct Field {
  std::string name;
  bool required = false;
  std::function<void(R&, const Json&, LoadContext&)> read;
};

template <typename T>
using Check = std::function<void(const T&, LoadContext&)>;

template <typename R, typename C, typename T>
Field<R> F(std::string name, T C::*member, Check<T> check = {}, bool required = false) {
  Field<R> f;
  f.name = std::move(name);
  f.required = required;
  f.read = [member, check](R& record, const Json& j, LoadContext& ctx) {
    T& slot = record.*member;
    engine::SettingCodec<T>::Read(j, slot, ctx);
    if (check) check(slot, ctx);
  };
  return f;
}

template <typename R, typename C, typename T>
Field<R> Required(std::string name, T C::*member, Check<T> check = {}) {
  return F<R>(std::move(name), member, std::move(check), true);
}

Check<std::int32_t> AtLeast(std::int32_t low) {
  return [low](const std::int32_t& v, LoadContext& ctx) {
    if (v < low) ctx.Fail("must be at least " + std::to_string(low) + ", got " + std::to_string(v));
  };
}

Check<float> Positive() {
  return [](const float& v, LoadContext& ctx) {
    if (!(v > 0) || !std::isfinite(v)) ctx.Fail("must be a number above 0");
  };
}

Check<std::string> NotEmpty() {
  return [](const std::string& v, LoadContext& ctx) {
    if (v.empty()) ctx.Fail("must not be empty");
  };
}

// Object templates the record points at must exist; an empty path means "none yet".
Check<std::string> TemplatePath() {
  return [](const std::string& v, LoadContext& ctx) {
    if (!v.empty() && !engine::Resources::Exists(v)) ctx.Fail("no template '" + v + "' under assets");
  };
}

template <typename R>
struct Kind;

template <>
struct Kind<FishItem> {
  static constexpr const char* folder = "Fish";
  static constexpr const char* what = "fish";
  static std::vector<Field<FishItem>> Fields() {
    using R = FishItem;
    return {Required<R>("fishName", &R::fishName, NotEmpty()),
            F<R>("fishNameChinese", &R::fishNameChinese),
            F<R>("scaled", &R::scaled),
            Required<R>("sprite", &R::sprite),
            F<R>("camSize", &R::camSize, Positive()),
            F<R>("scaleValue", &R::scaleValue, AtLeast(0)),
            F<R>("scaleDurability", &R::scaleDurability, AtLeast(1)),
            F<R>("value", &R::value, AtLeast(0)),
            F<R>("scalingTemplate", &R::scalingTemplate, TemplatePath()),
            F<R>("helpText", &R::helpText),
            F<R>("helpTextChinese", &R::helpTextChinese)};
  }
};

template <typename R>
std::vector<Field<R>> ItemFields() {
  return {Required<R>("DisplayName", &Item::DisplayName, NotEmpty()),
          F<R>("DisplayNameChinese", &Item::DisplayNameChinese), Required<R>("DisplayImage", &Item::DisplayImage)};
}

template <typename R>
std::vector<Field<R>> Join(std::vector<Field<R>> a, std::vector<Field<R>> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <>
struct Kind<HookItem> {
  static constexpr const char* folder = "Hooks";
  static constexpr const char* what = "hook";
  static std::vector<Field<HookItem>> Fields() {
    using R = HookItem;
    return Join(ItemFields<R>(), {F<R>("damage", &R::damage, AtLeast(1)),
                                  F<R>("maxFishesHooked", &R::maxFishesHooked, AtLeast(1)),
                                  F<R>("projectileTemplate", &R::projectileTemplate, TemplatePath())});
  }
};

template <>
struct Kind<RodItem> {
  static constexpr const char* folder = "Rods";
  static constexpr const char* what = "rod";
  static std::vector<Field<RodItem>> Fields() {
    using R = RodItem;
    return Join(ItemFields<R>(), {F<R>("maxDepthTime", &R::maxDepthTime, AtLeast(1)),
                                  F<R>("retractionSpeed", &R::retractionSpeed, AtLeast(1)),
                                  F<R>("hookMoveSpeed", &R::hookMoveSpeed, AtLeast(0)),
                                  F<R>("speed", &R::speed, AtLeast(1))});
  }
};

template <>
struct Kind<Knife> {
  static constexpr const char* folder = "Knives";
  static constexpr const char* what = "knife";
  static std::vector<Field<Knife>> Fields() {
    using R = Knife;
    return Join(ItemFields<R>(), {F<R>("knife_template", &R::knife_template, TemplatePath()),
                                  F<R>("maxSpeed", &R::maxSpeed, AtLeast(1)),
                                  F<R>("damage", &R::damage, AtLeast(1))});
  }
};

template <>
struct Kind<Customer> {
  static constexpr const char* folder = "Customers";
  static constexpr const char* what = "customer";
  static std::vector<Field<Customer>> Fields() {
    using R = Customer;
    // Feeding counts on every customer arriving hungry: a hunger of 0 would pay at once.
    return {Required<R>("customer_name", &R::customer_name, NotEmpty()),
            F<R>("customer_name_chinese", &R::customer_name_chinese),
            F<R>("customer_template", &R::customer_template, TemplatePath()),
            F<R>("hunger", &R::hunger, AtLeast(1)),
            F<R>("moneyToGive", &R::moneyToGive, AtLeast(0))};
  }
};

// The shop reads its lines without testing their size.
template <typename U>
Check<std::vector<U>> NotEmptyLine() {
  return [](const std::vector<U>& v, LoadContext& ctx) {
    if (v.empty()) ctx.Fail("an upgrade line needs at least one entry: level 0 is the starting equipment");
  };
}

template <>
struct Kind<HookUpgradeLine> {
  static constexpr const char* folder = "Upgrades";
  static constexpr const char* what = "hook upgrade line";
  static std::vector<Field<HookUpgradeLine>> Fields() {
    using R = HookUpgradeLine;
    return {Required<R>("entries", &R::entries, NotEmptyLine<HookUpgrade>())};
  }
};

template <>
struct Kind<RodUpgradeLine> {
  static constexpr const char* folder = "Upgrades";
  static constexpr const char* what = "rod upgrade line";
  static std::vector<Field<RodUpgradeLine>> Fields() {
    using R = RodUpgradeLine;
    return {Required<R>("entries", &R::entries, NotEmptyLine<RodUpgrade>())};
  }
};

template <>
struct Kind<KnifeUpgradeLine> {
  static constexpr const char* folder = "Upgrades";
  static constexpr const char* what = "knife upgrade line";
  static std::vector<Field<KnifeUpgradeLine>> Fields() {
    using R = KnifeUpgradeLine;
    return {Required<R>("entries", &R::entries, NotEmptyLine<KnifeUpgrade>())};
  }
};

struct Cached {
  std::shared_ptr<const void> record;
  std::string resource;
};

// Keyed by kind and file, so a test that moves the assets folder never sees an old record, and
// the three upgrade lines, which share a folder, never read one file as another kind.
std::map<std::string, Cached>& Cache() {
  static std::map<std::string, Cached> cache;
  return cache;
}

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
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// "assets/records/fish/Tuna.json", as the template loader names its files.
std::string DisplayName(const std::filesystem::path& file) {
  return file.lexically_relative(engine::Resources::AssetsDir().parent_path()).string();
}

[[noreturn]] void Fault(const std::string& resource, const std::string& what) {
  throw engine::DataError("record '" + resource + "': " + what);
}

}  // namespace

std::filesystem::path Records::FileOf(const std::string& resource) {
  std::vector<std::string> parts = Segments(resource);
  if (parts.size() < 3 || Lower(parts[0]) != "records") {
    Fault(resource, "a record path reads \"Records/<Kind>/<Name>\"");
  }
  for (const std::string& p : parts) {
    if (p.empty() || p == "." || p == ".." || p.find('\\') != std::string::npos) {
      Fault(resource, "a record path has no empty, \".\" or \"..\" parts");
    }
  }
  std::filesystem::path file = engine::Resources::AssetsDir();
  for (size_t i = 0; i + 1 < parts.size(); ++i) file /= Lower(parts[i]);
  file /= parts.back() + ".json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) Fault(resource, "no record file " + DisplayName(file));
  return file;
}

template <typename R>
std::shared_ptr<const R> Records::Load(const std::string& resource) {
  std::vector<std::string> parts = Segments(resource);
  if (parts.size() != 3 || Lower(parts[0]) != "records" || Lower(parts[1]) != Lower(Kind<R>::folder)) {
    Fault(resource, std::string("expected a ") + Kind<R>::what + " record, \"Records/" + Kind<R>::folder + "/<Name>\"");
  }
  std::filesystem::path file = FileOf(resource);
  std::string key = std::string(Kind<R>::what) + ":" + file.string();
  if (auto it = Cache().find(key); it != Cache().end()) return std::static_pointer_cast<const R>(it->second.record);

  const Json& j = engine::Resources::LoadJsonFile(file);
  LoadContext ctx(DisplayName(file), false);
  if (!j.is_object()) {
    ctx.Fail(std::string("a ") + Kind<R>::what + " record is an object of fields, got " + engine::JsonKindName(j));
  }
  const std::vector<Field<R>> fields = Kind<R>::Fields();
  auto record = std::make_shared<R>();
  for (auto& item : j.items()) {
    // Named variables: clang 14 cannot capture structured bindings in a lambda.
    const std::string name = item.key();
    const Json& value = item.value();
    if (name == "comment") continue;
    auto field = std::find_if(fields.begin(), fields.end(), [&](const Field<R>& f) { return f.name == name; });
    ctx.settingName = name;
    if (field == fields.end()) {
      std::string known;
      for (const Field<R>& f : fields) known += (known.empty() ? "" : ", ") + f.name;
      ctx.Fail(std::string("unknown field (a ") + Kind<R>::what + " record has: " + known + ")");
    }
    field->read(*record, value, ctx);
  }
  for (const Field<R>& f : fields) {
    if (!f.required || j.contains(f.name)) continue;
    ctx.settingName = f.name;
    ctx.Fail(std::string("missing: every ") + Kind<R>::what + " record needs it");
  }
  Cache()[key] = {record, resource};
  return record;
}

std::string Records::PathOf(const void* record) {
  if (!record) return "";
  for (auto& [key, cached] : Cache()) {
    if (cached.record.get() == record) return cached.resource;
  }
  return "";
}

void Records::ClearCache() { Cache().clear(); }

template std::shared_ptr<const FishItem> Records::Load<FishItem>(const std::string&);
template std::shared_ptr<const HookItem> Records::Load<HookItem>(const std::string&);
template std::shared_ptr<const RodItem> Records::Load<RodItem>(const std::string&);
template std::shared_ptr<const Knife> Records::Load<Knife>(const std::string&);
template std::shared_ptr<const Customer> Records::Load<Customer>(const std::string&);
template std::shared_ptr<const HookUpgradeLine> Records::Load<HookUpgradeLine>(const std::string&);
template std::shared_ptr<const RodUpgradeLine> Records::Load<RodUpgradeLine>(const std::string&);
template std::shared_ptr<const KnifeUpgradeLine> Records::Load<KnifeUpgradeLine>(const std::string&);

namespace {
const engine::ResetRegistration recordsCacheReset("Records cache", [] { Records::ClearCache(); });
}  // namespace

}  // namespace deckhand
