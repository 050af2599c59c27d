#pragma once
// Object layers and masks of layers. The 32 layer names come from assets/settings/layers.json
// (its list position is the layer number); masks have one bit per layer.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/setting_codecs.h"

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value >> layer & 1u) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Unknown names add nothing and are reported once each as a warning.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask GetMask(const std::vector<std::string>& names);

  static constexpr LayerMask Everything() { return LayerMask(~0u); }
  // Every layer but "IgnoreRaycast": what queries look at unless told otherwise.
  static LayerMask DefaultRaycastLayers();

  // Reads the layer file again (tests that point the assets folder elsewhere).
  static void ReloadLayers();
};

// In data a mask is a list of layer names (["Obstacle", "Fish"]) or the bits as a whole number.
template <>
struct SettingCodec<LayerMask> {
  static std::string Kind() { return "list of layer names"; }
  static void Read(const Json& j, LayerMask& v, LoadContext& ctx);
  static Json Write(LayerMask v);
  static std::optional<double> Number(LayerMask v) { return static_cast<double>(v.value); }
};

}  // namespace engine
