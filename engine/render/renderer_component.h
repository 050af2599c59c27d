#pragma once
// The common part of the world's drawn components (sprites, lines, trails): the sorting order
// and a creation serial that breaks ties, and the enable/disable that puts them on the world
// renderer's list.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;

class RendererComponent : public Component {
 public:
  RendererComponent();
  ~RendererComponent() override;

  int sortingOrder = 0;  // higher draws later, on top
  std::uint64_t creationOrder() const { return creationOrder_; }

  // Appends this component's items, mapped through `camera` onto a `width` x `height` screen.
  virtual void AppendTo(DrawList& list, const Camera& camera, int width, int height) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t creationOrder_;
};

}  // namespace engine
