/*
 * Builds every tween here the same way: one lambda reads the current value from the target,
 * another writes the next one, and To receives both with the end value, the duration and the
 * target's Alive(). Nothing is kept between calls, so the returned handle is the caller's only
 * hold on the tween. The target's type decides which member or setter is written.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

// The raw pointers below are safe: each tween is tied to its target and never runs past it.

TweenHandle UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  // The lambdas are used after this call has returned, so they capture a copy of this pointer and
  // nothing from the stack frame.
  CanvasGroup* g = &group;
  return To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration, g->Alive());
}

TweenHandle UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, g->Alive());
}

// The type is spelled engine::Color because inside UiTweens the plain name Color finds this
// function.
TweenHandle UiTweens::Color(Graphic& graphic, engine::Color color, float duration) {
  Graphic* g = &graphic;
  return To([g] { return g->color; }, [g](engine::Color c) { g->color = c; }, color, duration, g->Alive());
}

TweenHandle UiTweens::Scale(Transform& transform, Vec3 scale, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, scale, duration, t->Alive());
}

TweenHandle UiTweens::Scale(Transform& transform, float uniform, float duration) {
  return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle UiTweens::LocalMove(Transform& transform, Vec3 position, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, position, duration,
            t->Alive());
}

TweenHandle UiTweens::LocalMoveY(Transform& transform, float y, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localPosition().y; },
            [t](float v) {
              // The position is read again at every step and only y replaced, so x and z may be
              // moved by other code meanwhile. With the object at (3, 0, 1) a step to 5 writes (3,
              // 5, 1).
              Vec3 p = t->localPosition();
              t->SetLocalPosition({p.x, v, p.z});
            },
            y, duration, t->Alive());
}

TweenHandle UiTweens::LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration) {
  Transform* t = &transform;
  // To receives a plain Vec3, just as in LocalMove, and cannot know that it holds angles. No
  // shortest turn is picked: a z read as 350 and tweened to 10 runs down through 180.
  return To([t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->SetLocalEulerAngles(e); }, eulerDegrees,
            duration, t->Alive());
}

TweenHandle UiTweens::AnchorPos(RectTransform& rect, Vec2 position, float duration) {
  RectTransform* r = &rect;
  return To([r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, position, duration,
            r->Alive());
}

TweenHandle UiTweens::Value(Slider& slider, float value, float duration) {
  Slider* s = &slider;
  return To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, value, duration, s->Alive());
}

TweenHandle UiTweens::Fill(Image& image, float amount, float duration) {
  Image* i = &image;
  return To([i] { return i->fillAmount; }, [i](float v) { i->SetFillAmount(v); }, amount, duration, i->Alive());
}

}  // namespace engine
