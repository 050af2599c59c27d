#pragma once
// Tweens of UI values, each tied to its target's life: when the object (or component) is
// destroyed the tween stops silently. They are ordinary tween handles, so ease, clock, loops and
// callbacks are chained on as usual:
//
//   UiTweens::Fade(*canvasGroup, 1, 0.3f).SetUpdate(true);
//   UiTweens::Scale(frame->transform(), 0, 0.3f).SetEase(Ease::OutBounce);
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Transform;

class UiTweens {
 public:
  static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
  static TweenHandle Color(Graphic& graphic, engine::Color color, float duration);
  static TweenHandle Scale(Transform& transform, Vec3 scale, float duration);
  static TweenHandle Scale(Transform& transform, float uniform, float duration);
  static TweenHandle LocalMove(Transform& transform, Vec3 position, float duration);
  static TweenHandle LocalMoveY(Transform& transform, float y, float duration);
  // To the local Euler angles in degrees (2D UI turns about z).
  static TweenHandle LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration);
  static TweenHandle AnchorPos(RectTransform& rect, Vec2 position, float duration);
  static TweenHandle Value(Slider& slider, float value, float duration);
  static TweenHandle Fill(Image& image, float amount, float duration);
};

}  // namespace engine
