/*
 * Runs a panel from set-up through showing to hiding, along with the button and safe-area effects
 * that go with it. Awake finds or adds the alpha groups the fades work on and asks the host for
 * the safe size; Start then runs Init and the button bounce. Showing and hiding animate the same
 * frame and groups, so a hide keeps its tweens in hideTweens_ and a later show can stop them. The
 * panel is deactivated, and the caller's callback run, only when the hide's fade completes.
 * Callbacks that may outlive their component hold a handle and check it first.
 */
#include "ui/base_panel.h"

#include "engine/core/registry.h"
#include "engine/ui/ui_tweens.h"
#include "host/client_ide_system.h"
#include "ui/button_anime.h"

namespace deckhand {
namespace {

using engine::Ease;
using engine::Vec3;

using T = engine::UiTweens;

}  // namespace

// The inset is recorded before the frame is checked, so hight or width is set even without a
// frame; the other one keeps its value. In landscape a safeSize of 44 gives a left offset of 44
// and a right offset of -44.
void ApplySafeArea(engine::RectTransform* frame, bool portrait, int safeSize, int& hight, int& width) {
  if (portrait) {
    hight = safeSize;
    if (!frame) return;
    frame->SetOffsetMax({0, static_cast<float>(safeSize)});
    frame->SetOffsetMin({0, 0});
  } else {
    width = safeSize;
    if (!frame) return;
    frame->SetOffsetMax({-static_cast<float>(safeSize), 0});
    frame->SetOffsetMin({static_cast<float>(safeSize), 0});
  }
}

void BasePanel::Awake() {
  panelCanvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (!panelCanvasGroup) panelCanvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
  // The inner group sits on the first child. A panel without children uses its own object, and
  // both handles then point to the same group.
  engine::Transform* first = transform().GetChild(0);
  engine::GameObject& inner = first ? first->gameObject() : gameObject();
  canvasGroup = inner.GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = inner.AddComponent<engine::CanvasGroup>();
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();

  // The answer may come after the panel is gone: then it is dropped.
  engine::Handle<BasePanel> self = this;
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                             if (BasePanel* p = self.Get()) p->ApplySafeSize(channel.safeSize);
                           }));
}

void BasePanel::ApplySafeSize(int safeSize) { ApplySafeArea(formTransForm.Get(), IsPortrait, safeSize, hight, width); }

void BasePanel::Start() {
  // Init comes first so that buttons an override adds there are included in the bounce.
  Init();
  ButtonsAnime();
}

void BasePanel::ShowPanel() { PanelFadeIn(); }

// Each hide replaces the stored callback, an empty one included. PanelFadeOut leaves hideCellBack
// alone, so calling it directly runs whatever was stored last.
void BasePanel::HidePanel(std::function<void()> cellBack) {
  PanelFadeOut();
  hideCellBack = std::move(cellBack);
}

// The tweens carry the hide's finishing step, so killing them also keeps the panel active and its
// callback unrun.
void BasePanel::KillHideTweens() {
  for (auto& t : hideTweens_) t.Kill();
  hideTweens_.clear();
  hiding_ = false;
}

bool BasePanel::CancelHide() {
  if (!hiding_) return false;
  KillHideTweens();
  // The callback is dropped, not run: the hide it was waiting for never finished.
  hideCellBack = nullptr;
  if (canvasGroup) canvasGroup->alpha = 1;
  if (panelCanvasGroup) panelCanvasGroup->alpha = 1;
  // The hide may have been stopped halfway down and half shrunk, so position and scale are both
  // put back.
  if (engine::RectTransform* frame = formTransForm.Get()) {
    frame->transform().SetLocalPosition({0, 0, 0});
    frame->transform().SetLocalScale({1, 1, 1});
  }
  return true;
}

void BasePanel::PanelFadeIn() {
  // Shown again while a hide is still running: the hide is called off, so the panel stays.
  KillHideTweens();
  hideCellBack = nullptr;

  gameObject().SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 0;
  if (panelCanvasGroup) panelCanvasGroup->alpha = 0;
  if (canvasGroup) T::Fade(*canvasGroup, 1, 0.3f).SetUpdate(true);
  if (panelCanvasGroup) T::Fade(*panelCanvasGroup, 1, 0.3f).SetUpdate(true);
  if (engine::RectTransform* frame = formTransForm.Get()) {
    engine::Transform* t = &frame->transform();
    t->SetLocalPosition({0, 0, 0});
    // The bounce peaks at 1.5 after 0.1 s, dips to 0.8 at 0.22 s and settles at 1 at 0.32 s, about
    // when the 0.3 s fade ends.
    engine::Sequence(t->Alive())
        .Append(T::Scale(*t, 1.5f, 0.1f))
        .Append(T::Scale(*t, 0.8f, 0.12f))
        .Append(T::Scale(*t, 1.0f, 0.1f))
        .SetUpdate(true);
  }
}

// Only the outer group fades here. The frame's pose and the inner group's alpha are left alone,
// and there is no bounce.
void BasePanel::Reappear() {
  gameObject().SetActive(true);
  if (panelCanvasGroup) {
    panelCanvasGroup->alpha = 0;
    T::Fade(*panelCanvasGroup, 1, 0.3f).SetUpdate(true);
  }
}

void BasePanel::PanelFadeOut() {
  // A second hide during the first starts over; the first one's finishing step goes with its
  // tweens, so the callback is not run twice.
  KillHideTweens();
  if (canvasGroup) canvasGroup->alpha = 1;
  if (engine::RectTransform* frame = formTransForm.Get()) {
    engine::Transform* t = &frame->transform();
    t->SetLocalPosition({0, 0, 0});
    hideTweens_.push_back(T::LocalMoveY(*t, -1100.0f, 0.5f).SetEase(Ease::OutQuint).SetUpdate(true));
    t->SetLocalScale({1, 1, 1});
    hideTweens_.push_back(T::Scale(*t, 0.0f, 0.3f).SetUpdate(true));
  }
  hiding_ = true;
  engine::Handle<BasePanel> self = this;
  auto finish = [self] {
    BasePanel* p = self.Get();
    if (!p) return;
    // Cleared before the callback, so that a CancelHide made from there finds no hide to call off.
    p->hiding_ = false;
    p->gameObject().SetActive(false);
    if (p->hideCellBack) {
      // Run from a copy, because the callback may show this panel again, which clears
      // hideCellBack, or destroy the panel.
      auto cb = p->hideCellBack;
      cb();
    }
  };
  // Both groups fade side by side over 0.5 s, and finish hangs on the outer fade. Without an outer
  // group it is appended after the inner one instead.
  auto seq = engine::Sequence(gameObject().Alive());
  if (canvasGroup) seq.Append(T::Fade(*canvasGroup, 0, 0.5f));
  if (panelCanvasGroup) seq.Join(T::Fade(*panelCanvasGroup, 0, 0.5f).OnComplete(finish));
  else seq.AppendCallback(finish);
  hideTweens_.push_back(seq);
}

void BasePanel::ButtonsAnime() {
  if (buttons.empty() || !OpenButtnAnime) return;
  for (auto& b : buttons) {
    if (b) b->transform().SetLocalScale({0, 0, 0});
  }
  for (auto& b : buttons) {
    engine::GameObject* button = b.Get();
    if (!button) continue;
    engine::Handle<engine::GameObject> h = button;
    // On real time, as the panel's own fade: a dialog opened over the paused game (the time scale
    // at 0) would otherwise keep its buttons at nothing.
    T::Scale(button->transform(), 1.0f, fadeTime).SetEase(Ease::OutBounce).SetUpdate(true).OnComplete([h] {
      // ButtonAnime is added only at full size, because its Start takes the current scale as
      // BaseScale; added earlier, it would keep a size from mid-bounce. The check avoids adding a
      // second one.
      if (h && !h->GetComponent<ButtonAnime>()) h->AddComponent<ButtonAnime>();
    });
  }
}

void BasePanel::OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.Subscribe(std::move(action));
}

// Follows the same rule as a panel's inset, but asks for the channel record in Start.
void AdaptScreen::Start() {
  engine::Handle<AdaptScreen> self = this;
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                             if (AdaptScreen* a = self.Get()) {
                               ApplySafeArea(a->formTransForm.Get(), a->IsPortrait, channel.safeSize, a->hight,
                                             a->width);
                             }
                           }));
}

// Overwrites any BaseScale from the settings with the button's scale at this moment.
void ButtonAnime::Start() { BaseScale = transform().localScale(); }
// Measured from BaseScale, not the current scale: a hover followed by a press stays at 1.15 times
// and does not compound.
void ButtonAnime::Grow() { ScaleTo(BaseScale * Rate); }
void ButtonAnime::Shrink() { ScaleTo(BaseScale); }
void ButtonAnime::ScaleTo(Vec3 target) {
  // Enter, press and release can follow within btnTime; the old tween is stopped so that two do
  // not pull at the same scale.
  tween_.Kill();
  tween_ = T::Scale(transform(), target, btnTime).SetEase(Ease::OutBounce).SetUpdate(true);
}

// fadeTime is one way of the swing: at 1 s, going to 20 degrees and back takes 2 s. The loop count
// of -1 repeats it without end.
void AdBtnAnime::Start() {
  engine::Sequence(transform().Alive())
      .Append(T::LocalRotate(transform(), Vec3{0, 0, 20}, fadeTime).SetEase(Ease::Linear))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true)
      .SetAutoKill(false);
}

}  // namespace deckhand

using deckhand::BasePanel;
// hight and width are read-only because ApplySafeArea writes them from the host's safe size.
DECKHAND_REGISTER_COMPONENT(deckhand::BasePanel, engine::Component,
                            engine::Setting("OpenButtnAnime", &BasePanel::OpenButtnAnime),
                            engine::Setting("fadeTime", &BasePanel::fadeTime)
                                .Note("seconds of the appearance, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("rectTransform", &BasePanel::rectTransform),
                            engine::Setting("formTransForm", &BasePanel::formTransForm),
                            engine::Setting("IsPortrait", &BasePanel::IsPortrait),
                            engine::Setting("buttons", &BasePanel::buttons),
                            engine::Setting("hight", &BasePanel::hight)
                                .Note("safe-area inset applied in portrait, pixels")
                                .ReadOnly(),
                            engine::Setting("width", &BasePanel::width)
                                .Note("safe-area inset applied in landscape, pixels")
                                .ReadOnly());
DECKHAND_REGISTER_COMPONENT(deckhand::AdaptScreen, engine::Component,
                            engine::Setting("formTransForm", &deckhand::AdaptScreen::formTransForm),
                            engine::Setting("IsPortrait", &deckhand::AdaptScreen::IsPortrait),
                            engine::Setting("hight", &deckhand::AdaptScreen::hight)
                                .Note("safe-area inset applied in portrait, pixels")
                                .ReadOnly(),
                            engine::Setting("width", &deckhand::AdaptScreen::width)
                                .Note("safe-area inset applied in landscape, pixels")
                                .ReadOnly());
DECKHAND_REGISTER_COMPONENT(deckhand::ButtonAnime, engine::Component,
                            engine::Setting("Rate", &deckhand::ButtonAnime::Rate),
                            engine::Setting("btnTime", &deckhand::ButtonAnime::btnTime),
                            engine::Setting("BaseScale", &deckhand::ButtonAnime::BaseScale));
DECKHAND_REGISTER_COMPONENT(deckhand::AdBtnAnime, engine::Component,
                            engine::Setting("fadeTime", &deckhand::AdBtnAnime::fadeTime));
