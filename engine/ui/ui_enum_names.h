/*
 * Gives fill methods and text anchors their data spellings as compile-time tables, reached by
 * specializing EnumNames.
 */
#pragma once
// Names of the drawing enumerations as UI data files write them.
#include "engine/core/setting_codecs.h"
#include "engine/render/draw_list.h"

namespace engine {

// Must be declared before code first uses EnumNames for this type.
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> values[] = {
      {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};

template <>
struct EnumNames<TextAnchor> {
  // Each row pairs value and name explicitly, so row order is free, but a new anchor needs its own
  // row.
  static constexpr std::pair<TextAnchor, const char*> values[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};

}  // namespace engine
