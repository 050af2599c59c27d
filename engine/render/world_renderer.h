#pragma once
// Draws the world through the main camera: every enabled sprite, line and trail, by sorting
// order and then by creation order. Without a main camera it draws nothing.
#include <climits>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class RendererComponent;

class WorldRenderer : public DrawSource {
 public:
  int drawOrder() const override { return INT_MIN; }
  void AppendTo(DrawList& list, int screenWidth, int screenHeight) override;

  void Add(RendererComponent* component);
  void Remove(RendererComponent* component);
  std::size_t count() const { return components_.size(); }

 private:
  std::vector<RendererComponent*> components_;
  std::vector<RendererComponent*> sorted_;
};

}  // namespace engine
