#pragma once
// Turns a polyline with a width and a colour per point into a triangle strip, mitred at the
// joints (sharp turns are capped so a spike cannot shoot across the screen).
#include <SDL_render.h>

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class LineMesher {
 public:
  void Build(const DrawLine& line, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

 private:
  std::vector<int> kept_;  // points left after dropping repeats
};

}  // namespace engine
