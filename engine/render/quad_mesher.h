#pragma once
// Turns a quad into triangles: plain, rounded, sprite or nine-slice pieces, mirrored, cropped by
// the fill amount and rotated about the pivot. Every piece is a convex polygon, so the fill
// crops are plain half-plane clips and the result is a triangle fan per piece.
#include <SDL_render.h>

#include <array>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class QuadMesher {
 public:
  // Appends the quad's vertices and indices; `textureWidth/Height` are the sprite's picture size.
  void Build(const DrawQuad& quad, int textureWidth, int textureHeight, std::vector<SDL_Vertex>& vertices,
             std::vector<int>& indices);

 private:
  struct Point {
    Vec2 pos;
    Vec2 uv;  // texture pixels
  };
  struct Polygon {
    std::array<Point, 72> points;
    int count = 0;
    void Add(Point p) {
      if (count < static_cast<int>(points.size())) points[count++] = p;
    }
  };

  void MakePieces(const DrawQuad& quad);
  void AddRect(Rect dst, Rect src);
  void AddRoundedRect(Rect dst, float radius);
  // Keeps the part where dot(normal, p - origin) >= 0.
  static void Clip(Polygon& poly, Vec2 origin, Vec2 normal);
  void Emit(const Polygon& poly, const DrawQuad& quad, int tw, int th, std::vector<SDL_Vertex>& vertices,
            std::vector<int>& indices) const;

  std::array<Polygon, 9> pieces_;
  int pieceCount_ = 0;
};

}  // namespace engine
