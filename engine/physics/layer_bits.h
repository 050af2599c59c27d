#pragma once
// Object layers as Box2D filter bits, so that a query turns a fixture down on the fixture alone.
// Box2D has 16 category bits for the engine's 32 layers: layers 0 to 14 each own one, the higher
// layers share the top bit and are told apart by their collider's layer (a rare, slower case).
#include <cstdint>

#include "engine/physics/layer_mask.h"

namespace engine {

constexpr int kOwnCategoryLayers = 15;
constexpr std::uint16_t kSharedCategory = 0x8000;

// The category bits of a fixture on this layer.
constexpr std::uint16_t LayerCategory(int layer) {
  return layer >= 0 && layer < kOwnCategoryLayers ? static_cast<std::uint16_t>(1u << layer) : kSharedCategory;
}

// The category bits a query with this mask accepts.
constexpr std::uint16_t CategoryMask(LayerMask mask) {
  auto own = static_cast<std::uint16_t>(mask.value & (kSharedCategory - 1u));
  return (mask.value >> kOwnCategoryLayers) != 0 ? static_cast<std::uint16_t>(own | kSharedCategory) : own;
}

}  // namespace engine
