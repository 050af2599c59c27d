#pragma once
// A 2D affine map (2x2 linear part and a translation): how the UI carries a point from one rect
// transform's local units through the hierarchy to the canvas and on to screen pixels.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Affine2 {
  // x' = a x + c y + tx, y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Scale, then rotate (degrees, counter-clockwise with y up), then translate.
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDegToRad;
    float cs = degrees == 0 ? 1 : std::cos(r), sn = degrees == 0 ? 0 : std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }

  // (this * o)(p) = this(o(p)).
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  // False (and `out` untouched) when the map collapses the plane, e.g. a zero scale.
  bool Inverse(Affine2& out) const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
  }
};

}  // namespace engine
