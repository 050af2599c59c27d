/*
 * Turns layer names into bits of a 32-bit mask and back, using one process-wide table read from
 * settings/layers.json on first need. Lookups go through Loaded(), which reads the file again when
 * the assets folder has changed or ReloadLayers has cleared the flag. Masks built in code and
 * masks read from data share NameToLayer but treat an unknown name differently: GetMask warns and
 * carries on, while the codec reports a failure through its LoadContext.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

struct LayerTable {
  std::array<std::string, LayerMask::kLayerCount> names;
  std::filesystem::path loadedFrom;
  bool loaded = false;
  std::set<std::string, std::less<>> reportedUnknown;
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

// A fault in the file leaves only "Default" named, so that masks naming other layers fail loudly.
void Load(LayerTable& t) {
  t.names.fill("");
  t.names[0] = "Default";
  t.reportedUnknown.clear();
  std::filesystem::path file = Resources::AssetsDir() / "settings" / "layers.json";
  // Folder and flag are set before the file is read, so a missing or faulty file is reported once
  // and not tried again at every lookup.
  t.loadedFrom = Resources::AssetsDir();
  t.loaded = true;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Log::Error("no layer file at " + file.string() + "; only the layer \"Default\" is named");
    return;
  }
  try {
    const Json& j = Resources::LoadJsonFile(file);
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
      throw DataError(file.string() + ": expected { \"layers\": [\"Default\", ...] }");
    }
    const Json& list = j["layers"];
    if (list.size() > LayerMask::kLayerCount) {
      throw DataError(file.string() + ": at most 32 layers, got " + std::to_string(list.size()));
    }
    // Names gather in a local array, so a fault found halfway leaves the table with just its
    // fallback name.
    std::array<std::string, LayerMask::kLayerCount> names;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string()) throw DataError(file.string() + ": layer " + std::to_string(i) + " is not a text");
      names[i] = list[i].get<std::string>();
      // Unnamed slots may repeat and still take up a number: ["Default", "", "Water"] puts Water
      // on layer 2.
      if (!names[i].empty() && !seen.insert(names[i]).second) {
        throw DataError(file.string() + ": the layer name '" + names[i] + "' is used twice");
      }
    }
    t.names = names;
  } catch (const DataError& e) {
    Log::Error(std::string(e.what()) + "; only the layer \"Default\" is named");
  }
}

LayerTable& Loaded() {
  LayerTable& t = Table();
  if (!t.loaded || t.loadedFrom != Resources::AssetsDir()) Load(t);
  return t;
}

// With Obstacle on layer 3 and Fish on layer 5 the mask is 8 | 32 = 40. Load clears
// reportedUnknown, so a name still unknown after a reload is warned about again.
template <typename Names>
LayerMask MaskOf(const Names& names) {
  LayerMask mask;
  for (const auto& name : names) {
    int layer = LayerMask::NameToLayer(name);
    if (layer >= 0) {
      mask.value |= 1u << layer;
      continue;
    }
    LayerTable& t = Loaded();
    if (t.reportedUnknown.insert(std::string(name)).second) {
      Log::Warning("LayerMask.GetMask: no layer named '" + std::string(name) + "'");
    }
  }
  return mask;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold an empty text, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const LayerTable& t = Loaded();
  for (int i = 0; i < kLayerCount; ++i) {
    if (t.names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return Loaded().names[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

LayerMask LayerMask::DefaultRaycastLayers() {
  int ignore = NameToLayer("IgnoreRaycast");
  return ignore < 0 ? Everything() : LayerMask(~(1u << ignore));
}

void LayerMask::ReloadLayers() { Table().loaded = false; }

void SettingCodec<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    long long bits = j.get<long long>();
    if (bits < INT32_MIN || bits > UINT32_MAX) ctx.Fail("a layer mask has 32 bits, got " + j.dump());
    // The accepted range covers signed and unsigned spellings of 32 bits: -1 wraps to 0xffffffff,
    // every layer.
    v.value = static_cast<std::uint32_t>(bits);
    return;
  }
  if (!j.is_array()) ctx.Fail("expected a list of layer names, got " + JsonKindName(j));
  LayerMask mask;
  for (const Json& name : j) {
    if (!name.is_string()) ctx.Fail("expected a layer name, got " + JsonKindName(name));
    int layer = LayerMask::NameToLayer(name.get<std::string>());
    if (layer < 0) ctx.Fail("no layer named '" + name.get<std::string>() + "' in settings/layers.json");
    mask.value |= 1u << layer;
  }
  v = mask;
}

// An empty mask is written as an empty list, which Read turns back into 0.
Json SettingCodec<LayerMask>::Write(LayerMask v) {
  Json names = Json::array();
  for (int i = 0; i < LayerMask::kLayerCount; ++i) {
    if (!v.Contains(i)) continue;
    std::string name = LayerMask::LayerToName(i);
    if (name.empty()) return v.value;  // an unnamed layer is in it: only the bits say it all
    names.push_back(name);
  }
  return names;
}

}  // namespace engine
