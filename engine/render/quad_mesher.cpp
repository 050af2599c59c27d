/*
 * Builds a quad as up to nine convex pieces in unrotated screen space, then mirrors, crops and
 * finally rotates them as they are written out. Build runs these steps in a fixed order: the crop
 * works on upright edges, so rotation must come last. The pieces are scratch space refilled on
 * each call, and texture coordinates stay in picture pixels until Emit divides them by the picture
 * size. Vertices and indices are appended, so quads can be batched.
 */
#include "engine/render/quad_mesher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// Empty rectangles are skipped, so a nine-slice with a zero border or no middle simply yields
// fewer pieces.
void QuadMesher::AddRect(Rect dst, Rect src) {
  if (dst.width <= 0 || dst.height <= 0 || pieceCount_ >= static_cast<int>(pieces_.size())) return;
  Polygon& p = pieces_[pieceCount_++];
  p.count = 0;
  p.Add({{dst.x, dst.y}, {src.x, src.y}});
  p.Add({{dst.x + dst.width, dst.y}, {src.x + src.width, src.y}});
  p.Add({{dst.x + dst.width, dst.y + dst.height}, {src.x + src.width, src.y + src.height}});
  p.Add({{dst.x, dst.y + dst.height}, {src.x, src.y + src.height}});
}

void QuadMesher::AddRoundedRect(Rect dst, float radius) {
  if (dst.width <= 0 || dst.height <= 0) return;
  // The radius stops at half the shorter side: 50 on a 100x20 quad becomes 10, and the ends turn
  // into half circles.
  float r = std::min({radius, dst.width / 2, dst.height / 2});
  Polygon& p = pieces_[pieceCount_++];
  p.count = 0;
  // A radius of 10 gives 5 segments per corner, and 24 or more gives 12. The largest outline has 4
  // * 13 = 52 points, which leaves room in a Polygon for those that clipping adds; Add drops
  // points beyond its capacity.
  int segments = std::clamp(static_cast<int>(r / 2), 3, 12);
  // Corner centres clockwise from the top left (y down), each arc a quarter turn.
  const Vec2 centres[4] = {{dst.x + r, dst.y + r},
                           {dst.x + dst.width - r, dst.y + r},
                           {dst.x + dst.width - r, dst.y + dst.height - r},
                           {dst.x + r, dst.y + dst.height - r}};
  const float startDeg[4] = {180, 270, 0, 90};
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s <= segments; ++s) {
      float a = (startDeg[c] + 90.0f * s / segments) * kDegToRad;
      p.Add({{centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)}, {}});
    }
  }
}

void QuadMesher::MakePieces(const DrawQuad& q) {
  pieceCount_ = 0;
  const Rect& d = q.screenRect;
  if (!q.sprite) {
    if (q.cornerRadius > 0) AddRoundedRect(d, q.cornerRadius);
    else AddRect(d, {});
    return;
  }
  const Sprite& s = q.sprite;
  const Rect& src = s.rect;
  bool sliced = q.sliced && (s.borderLeft + s.borderRight + s.borderTop + s.borderBottom) > 0;
  if (!sliced) {
    AddRect(d, src);
    return;
  }
  float scale = q.borderScale > 0 ? q.borderScale : 1;
  float l = s.borderLeft * scale, r = s.borderRight * scale, t = s.borderTop * scale, b = s.borderBottom * scale;
  // A quad smaller than its borders shrinks them evenly, as a frame would.
  if (l + r > d.width && l + r > 0) {
    // Borders of 30 and 10 on a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column vanishes.
    float k = d.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + b > d.height && t + b > 0) {
    float k = d.height / (t + b);
    t *= k;
    b *= k;
  }
  const float dx[4] = {d.x, d.x + l, d.x + d.width - r, d.x + d.width};
  const float dy[4] = {d.y, d.y + t, d.y + d.height - b, d.y + d.height};
  // Source cuts use the unscaled borders, because they are picture pixels; only the screen cuts
  // follow borderScale and the shrinking above.
  const float sx[4] = {src.x, src.x + s.borderLeft, src.x + src.width - s.borderRight, src.x + src.width};
  const float sy[4] = {src.y, src.y + s.borderTop, src.y + src.height - s.borderBottom, src.y + src.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      AddRect({dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]},
              {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]});
    }
  }
}

// Walks the edges, keeping corners on the inner side and adding a point wherever an edge crosses
// the line. The result is built apart because each step still reads the old corners. A polygon
// wholly outside ends with no points, which Emit skips.
void QuadMesher::Clip(Polygon& poly, Vec2 origin, Vec2 normal) {
  if (poly.count == 0) return;
  Polygon out;
  for (int i = 0; i < poly.count; ++i) {
    const Point& a = poly.points[i];
    const Point& b = poly.points[(i + 1) % poly.count];
    float da = Vec2::Dot(normal, a.pos - origin);
    float db = Vec2::Dot(normal, b.pos - origin);
    if (da >= 0) out.Add(a);
    if ((da >= 0) != (db >= 0)) {
      // With distances 3 and -1, t = 0.75 from a to b. The divisor cannot be zero here, since
      // exactly one of the two distances is negative. The texture coordinate moves by the same t,
      // so cropping does not stretch the picture.
      float t = da / (da - db);
      out.Add({a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t});
    }
  }
  poly = out;
}

void QuadMesher::Emit(const Polygon& poly, const DrawQuad& q, int tw, int th, std::vector<SDL_Vertex>& vertices,
                      std::vector<int>& indices) const {
  if (poly.count < 3) return;
  const Rect& d = q.screenRect;
  // Pivot is normalised with y up, as sprite and rect-transform pivots are.
  Vec2 pivot{d.x + q.pivot.x * d.width, d.y + (1 - q.pivot.y) * d.height};
  float a = q.rotationDeg * kDegToRad;
  float c = std::cos(a), s = std::sin(a);
  bool rotate = q.rotationDeg != 0;
  SDL_Color color{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
  int base = static_cast<int>(vertices.size());
  for (int i = 0; i < poly.count; ++i) {
    Vec2 p = poly.points[i].pos;
    if (rotate) {
      // Positive angles turn clockwise on a y-down screen.
      Vec2 r = p - pivot;
      p = pivot + Vec2{r.x * c - r.y * s, r.x * s + r.y * c};
    }
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = color;
    // Plain quads pass a size of zero and get zero coordinates instead of a division by zero.
    v.tex_coord = {tw > 0 ? poly.points[i].uv.x / tw : 0, th > 0 ? poly.points[i].uv.y / th : 0};
    vertices.push_back(v);
  }
  // Four points give 0,1,2 and 0,2,3. A fan from the first point covers the polygon only because
  // it is convex.
  for (int i = 1; i + 1 < poly.count; ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

void QuadMesher::Build(const DrawQuad& q, int tw, int th, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices) {
  if (q.screenRect.width <= 0 || q.screenRect.height <= 0 || q.fillAmount <= 0 || q.color.a <= 0) return;
  MakePieces(q);
  const Rect& d = q.screenRect;
  // Mirroring moves the geometry, not the texture coordinates, so the picture flips in place.
  if (q.flipX || q.flipY) {
    for (int i = 0; i < pieceCount_; ++i) {
      for (int k = 0; k < pieces_[i].count; ++k) {
        Vec2& p = pieces_[i].points[k].pos;
        // Reflects about the middle: with x = 10 and width 100, a point at 30 moves to 90. This
        // comes before the crop, so the fill still starts from the same screen edge when flipped.
        if (q.flipX) p.x = 2 * d.x + d.width - p.x;
        if (q.flipY) p.y = 2 * d.y + d.height - p.y;
      }
    }
  }
  float fill = Clamp01(q.fillAmount);
  if (fill >= 1) {
    for (int i = 0; i < pieceCount_; ++i) Emit(pieces_[i], q, tw, th, vertices, indices);
    return;
  }
  switch (q.fillMethod) {
    case FillMethod::Horizontal:  // from the left edge
      for (int i = 0; i < pieceCount_; ++i) {
        // At a quarter fill of a 200-wide quad starting at 0, the cut is at x = 50 and the part to
        // its left stays.
        Clip(pieces_[i], {d.x + d.width * fill, 0}, {-1, 0});
        Emit(pieces_[i], q, tw, th, vertices, indices);
      }
      break;
    case FillMethod::Vertical:  // from the bottom edge
      for (int i = 0; i < pieceCount_; ++i) {
        // At a quarter fill of an 80-high quad starting at 0, the cut is at y = 60 and the lowest
        // 20 pixels stay.
        Clip(pieces_[i], {0, d.y + d.height * (1 - fill)}, {0, 1});
        Emit(pieces_[i], q, tw, th, vertices, indices);
      }
      break;
    case FillMethod::Radial360: {
      // From the bottom, clockwise. A wedge up to half a turn is the meet of two half-planes,
      // so the sweep is cut into at most two such wedges.
      Vec2 centre{d.x + d.width / 2, d.y + d.height / 2};
      auto dir = [](float deg) {
        float a = deg * kDegToRad;
        return Vec2{-std::sin(a), std::cos(a)};
      };
      float sweep = 360.0f * fill;
      // A fill of 0.75 sweeps 270 degrees, as wedges 0 to 180 and 180 to 270. The small margin
      // prevents an empty second wedge at exactly half a turn.
      for (float from = 0; from < sweep - 1e-4f; from += 180.0f) {
        float to = std::min(sweep, from + 180.0f);
        Vec2 a = dir(from), b = dir(to);
        for (int i = 0; i < pieceCount_; ++i) {
          // A copy, because the second wedge needs the uncropped piece again.
          Polygon wedge = pieces_[i];
          Clip(wedge, centre, {-a.y, a.x});  // cross(a, p) >= 0
          Clip(wedge, centre, {b.y, -b.x});  // cross(p, b) >= 0
          Emit(wedge, q, tw, th, vertices, indices);
        }
      }
      break;
    }
  }
}

}  // namespace engine
