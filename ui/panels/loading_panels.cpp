/*
 * Drives the splash and loading screens from an empty bar to the next scene. BarSetUp hides the
 * bar, RequestPicture asks the host for a background, and BarRoutine fills the bar and calls back,
 * upon which StartPanel or LoadPanel hands over and hides. LoadPanel can put FetchPackage before
 * that; it covers the bar's first 0.6 and leaves the panel up on success, so `opened` has to lead
 * on to GoMain or another hide.
 */
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"
#include "core/language_manager.h"
#include "host/package_opening.h"
#include "ui/panels/load_panel.h"
#include "ui/panels/start_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

using engine::Ease;

using T = engine::UiTweens;

}  // namespace

void LoadingBarPanel::BarSetUp() {
  if (slider) {
    slider->SetValue(0);
    slider->gameObject().SetActive(false);
  }
  if (bgImg) bgImg->color = engine::Color::Black();
  if (fillImg) fillImg->color = engine::Color(1, 1, 1, 0);
  if (loadText) loadText->color = engine::Color(1, 1, 1, 0);
}

void LoadingBarPanel::RequestPicture(int slot, const char* missing, bool logFound) {
  // The answer can arrive after this call has returned or the panel is gone, so the callback holds
  // a handle and its own copy of the `missing` text.
  engine::Handle<LoadingBarPanel> self = this;
  std::string missingLine = missing;
  ClientIdeSystem::Control("CustomizeImg", slot, ImageCallback([self, missingLine, logFound](const engine::Sprite& pic) {
                             LoadingBarPanel* p = self.Get();
                             if (!p || !p->bgImg) return;
                             if (pic) {
                               if (logFound) engine::Log::Info("已获得图片");
                               p->bgImg->sprite = pic;
                               p->bgImg->color = engine::Color::White();
                             } else {
                               engine::Log::Info(missingLine);
                               p->bgImg->color = engine::Color::Black();
                             }
                           }));
}

// `done` is taken by value because the coroutine outlives the call that started it. With the
// default loadSpeed of 1 the bar takes 0.5 s of waiting, 1 s of fading and two stretches of 1 s,
// 3.5 s in all; a larger loadSpeed is slower.
engine::Routine LoadingBarPanel::BarRoutine(bool whiteFirst, std::function<void()> done) {
  if (whiteFirst && bgImg) bgImg->color = engine::Color::White();
  co_await engine::WaitRealSeconds(0.5f);
  if (slider) slider->gameObject().SetActive(true);
  if (loadText) T::Fade(*loadText, 1, 1).SetEase(Ease::OutCirc);
  auto seq = engine::Sequence(gameObject().Alive());
  if (fillImg) seq.Append(T::Fade(*fillImg, 1, 1).SetEase(Ease::OutCirc));
  if (slider) {
    seq.Append(T::Value(*slider, 0.6f, loadSpeed));
    seq.Append(T::Value(*slider, 1.0f, loadSpeed));
  }
  // The coroutine ends here with the tweens still to run; the sequence, not the coroutine, calls
  // `done`.
  seq.OnComplete(std::move(done));
}

void StartPanel::Init() {
  AdShow::AdLoad();
  BarSetUp();
  RequestPicture(1, "未获得开始页面图片", true);
  engine::Handle<StartPanel> self = this;
  StartCoroutine(BarRoutine(false, [self] {
    if (StartPanel* p = self.Get()) p->GoMain();
  }));
}

void StartPanel::ShowPanel() {
  gameObject().SetActive(true);
  AdShow::AdHome();
}

void StartPanel::GoMain() {
  engine::SceneManager::LoadScene("MainScene");
  UIManager::Instance().HidePanel<StartPanel>();
  AdShow::AdLoadEnd();
}

void LoadPanel::ShowPanel() {
  gameObject().SetActive(true);
  BarSetUp();
  // The panel lives on across scenes: each showing starts from the data's own title.
  if (LanguageTextComponent* t = title.Get()) {
    // Kept once, at the first showing, before ShowTitle writes over the component's texts; read
    // again later, it would pick up the title from an earlier SetTitle. As each showing puts this
    // default back, SetTitle has to follow ShowPanel.
    if (!defaultTitle_) defaultTitle_.emplace(t->EnglishText, t->ChineseText);
    ShowTitle(defaultTitle_->first, defaultTitle_->second);
  }
}

void LoadPanel::SetTitle(const std::string& english, const std::string& chinese) {
  // One empty text is enough to leave both as they are, so the two languages keep naming the same
  // place.
  if (english.empty() || chinese.empty()) return;
  ShowTitle(english, chinese);
}

void LoadPanel::ShowTitle(const std::string& english, const std::string& chinese) {
  LanguageTextComponent* t = title.Get();
  if (!t) return;
  t->EnglishText = english;
  t->ChineseText = chinese;
  t->ChangLanguage(LanguageManager::mLanguage);
}

void LoadPanel::GoMain(std::function<void()> action) {
  AdShow::AdLoad();
  engine::Log::Info("未获得加载页面图片");
  RequestPicture(2, "未获得加载页面图片", false);
  // The action runs once, when the bar is full, and before the panel's own hide.
  auto once = std::make_shared<std::function<void()>>(std::move(action));
  StartCoroutine(BarRoutine(true, [once] {
    if (*once) {
      // Moved out and cleared before the call, so a second run of this callback, even from inside
      // the action, finds nothing to do. The clearing is explicit because a moved-from
      // std::function is not sure to be empty.
      auto act = std::move(*once);
      *once = nullptr;
      act();
    }
    UIManager::Instance().HidePanel<LoadPanel>();
  }));
}

void LoadPanel::FetchPackage(const engine::DeferredPackage& package, std::function<void()> opened,
                             std::function<void()> failed) {
  RequestPicture(2, "未获得加载页面图片", false);
  if (bgImg) bgImg->color = engine::Color::White();
  if (slider) slider->gameObject().SetActive(true);
  if (fillImg) fillImg->color = engine::Color::White();
  if (loadText) loadText->color = engine::Color::White();
  engine::Log::Info("content package '" + package.name + "' needed: fetching it");
  // Name and path go in by value: `package` is a reference that may be gone while Fetching waits
  // between frames.
  StartCoroutine(Fetching(package.name, engine::DeferredPackages::Instance().PathOf(package), std::move(opened),
                          std::move(failed)));
}

engine::Routine LoadPanel::Fetching(std::string name, std::string path, std::function<void()> opened,
                                    std::function<void()> failed) {
  PackageOpening opening(path);
  // The package takes the bar's first stretch; the hand-off fills the rest.
  while (!opening.Step()) {
    // A progress of 0.5 puts the bar at 0.3.
    if (slider) slider->SetValue(0.6f * opening.progress());
    co_await engine::NextFrame();
  }
  if (!opening.error().empty()) {
    ShowPackageFailure(loadText.Get());
    co_await engine::WaitRealSeconds(kFailureSeconds);
    // `failed` runs while the panel is still up, and MarkOpen is not reached, so this attempt
    // leaves the package unmarked.
    if (failed) failed();
    UIManager::Instance().HidePanel<LoadPanel>();
    co_return;
  }
  if (slider) slider->SetValue(0.6f);
  // Marked before `opened` runs, so that code started there finds the package already marked.
  engine::DeferredPackages::Instance().MarkOpen(name);
  if (opened) opened();
}

}  // namespace deckhand

using deckhand::LoadingBarPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::LoadingBarPanel, deckhand::BasePanel,
                            engine::Setting("slider", &LoadingBarPanel::slider),
                            engine::Setting("bgImg", &LoadingBarPanel::bgImg),
                            engine::Setting("fillImg", &LoadingBarPanel::fillImg),
                            engine::Setting("loadText", &LoadingBarPanel::loadText),
                            engine::Setting("loadSpeed", &LoadingBarPanel::loadSpeed)
                                .Note("seconds of each stretch of the bar, at least 0")
                                .Check(engine::AtLeast(0)));
DECKHAND_REGISTER_COMPONENT(deckhand::StartPanel, deckhand::LoadingBarPanel);
DECKHAND_REGISTER_COMPONENT(deckhand::LoadPanel, deckhand::LoadingBarPanel,
                            engine::Setting("title", &deckhand::LoadPanel::title));
