#include "app/host_sim/sim_host_link.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/base64.h"
#include "host/host_picture.h"
#include "host/client_ide.h"
#include "ui/game_button.h"

namespace deckhand {
namespace {

constexpr int kBlockerSortingOrder = 30000;
constexpr double kShortVibration = 0.15;
constexpr double kLongVibration = 0.5;
// These values also index nextNativeAd_, so they must stay 0 to 2 and match that array's size.
constexpr int kFullView = 0, kIconView = 1, kAnyView = 2;
const char* const kNativeAdKey = "N";

// The one clock for video, toasts, banners and shake: end times set in Transmit are compared with
// it in Poll.
double Now() { return engine::Time::realtimeSinceStartup(); }

bool Is(const std::string& name, std::initializer_list<const char*> any) {
  for (const char* n : any) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace

SimHostLink::SimHostLink(SimHostConfig config) : config_(std::move(config)) {
  // The renderer is given the address of a member, so the destructor has to take it out again
  // before overlay_ dies.
  engine::Renderer::Instance().AddSource(&overlay_);
  // The blocker's canvas would install the event system the first time it is enabled, which can
  // be in the middle of the frame's walk over the systems; it is done here, outside any frame.
  engine::EventSystem::Install();
}

SimHostLink::~SimHostLink() {
  engine::Renderer::Instance().RemoveSource(&overlay_);
  BlockUi(false);
}

// A command with no branch here, a video left unanswered and a scene without a configured
// operation all end without a reply.
void SimHostLink::Transmit(const engine::HostCommand& c) {
  const std::string& name = c.command;
  double now = Now();
  if (name == ClientIde::ChannelInfo) {
    Enqueue({"callChannel", config_.channel});
  } else if (name == ClientIde::Img) {
    AnswerPicture(c.parameter);
  } else if (name == ClientIde::YsclVal) {
    Enqueue({"callYSVal", config_.privacyText});
  } else if (name == ClientIde::ABPath) {
    Enqueue({"callAbPath", nlohmann::json(config_.packages).dump()});
  } else if (Is(name, {ClientIde::Video, ClientIde::TestVideo})) {
    StartVideo(c.parameter);
  } else if (name == ClientIde::Alert || name == ClientIde::Toast) {
    overlay_.Toast(c.parameter, now);
  } else if (name == ClientIde::vibShort) {
    overlay_.Shake(kShortVibration, now);
  } else if (name == ClientIde::vibLong) {
    overlay_.Shake(kLongVibration, now);
  } else if (name == ClientIde::Quit) {
    engine::Log::Info("simulated host: quit");
    engine::Application::Quit();
  } else if (name == ClientIde::Logout) {
    overlay_.Toast("已退出登录  Logged out", now);
  } else if (Is(name, {ClientIde::Interstitial, ClientIde::TestInterstitial})) {
    overlay_.Banner("插屏广告  Interstitial ad", now);
  } else if (Is(name, {ClientIde::Native, ClientIde::TestNative, ClientIde::NativeNt})) {
    // The samples' own turn decides which ad is sent; the placement in the parameter shows only in
    // the banner.
    if (config_.nativeAds) SendNativeAd(kFullView);
    else overlay_.Banner("原生广告 " + c.parameter + "  Native ad " + c.parameter, now);
  } else if (name == ClientIde::iconNative) {
    if (config_.nativeAds) SendNativeAd(kIconView);
    else overlay_.Banner("图标广告  Icon ad", now);
  } else if (name == ClientIde::Yscl) {
    overlay_.Toast("隐私政策  Privacy policy", now);
  } else if (name == ClientIde::MoreExciting) {
    overlay_.Toast("更多游戏  More games", now);
  } else if (name == ClientIde::onSideBar) {
    overlay_.Toast("侧边栏  Side bar", now);
  } else if (name == ClientIde::ReqOperate) {
    // The lookup is by the parameter's exact text, so "1" matches the key "1" but "01" does not.
    auto it = config_.operations.find(c.parameter);
    if (it != config_.operations.end()) Enqueue({"callAcceptOperate", it->second});
  }
  // Everything else (ready, enter game, reports) needs no answer.
}

// Queues a reply in every case: the slot text as received, the separator, then the file in Base64.
// With no usable picture the part after the separator stays empty, so slot "1" gives "1_Vantor_".
void SimHostLink::AnswerPicture(const std::string& slotText) {
  std::string payload = slotText + "_Vantor_";
  int slot = 0;
  try {
    // stoi throws on text without a leading number and on one out of int range; both fall back to
    // slot 0 for the lookup, while the payload keeps the original text.
    slot = std::stoi(slotText);
  } catch (const std::exception&) {
    slot = 0;
  }
  auto it = config_.pictures.find(slot);
  if (it != config_.pictures.end()) {
    // The host-config names the file; it is held to the cap the game puts on a host picture.
    std::string error;
    auto bytes = engine::BoundedFile::Read(it->second, HostPicture::kMaxBytes, error);
    // An empty file reads without an error, so the reason for the warning is filled in here.
    if (bytes && bytes->empty()) error = "is empty";
    if (!bytes || bytes->empty()) {
      engine::Log::Warning("simulated host: \"pictures\" slot " + std::to_string(slot) + ": " + it->second.string() +
                           " " + error + "; the built-in one is used");
    } else {
      payload += Base64::Encode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    }
  }
  Enqueue({"callImgArr", payload});
}

// Looks at each sample at most once, starting where this view's last turn stopped, and sends the
// first that fits. With samples full, icon, full, the first icon request skips index 0, sends
// index 1 and leaves the counter at 2; the second passes 2 and 0 and sends index 1 again.
void SimHostLink::SendNativeAd(int view) {
  const auto& samples = config_.nativeAdSamples;
  for (std::size_t tried = 0; tried < samples.size(); ++tried) {
    // A reference, so the counter moves on past skipped samples too and the next request resumes
    // after the one sent.
    std::size_t& next = nextNativeAd_[view];
    const SimHostConfig::NativeAdSample& sample = samples[next % samples.size()];
    ++next;
    if (view != kAnyView && sample.icon != (view == kIconView)) continue;
    // Created once, when a fitting sample is first found, and kept for later ads. If it is not
    // running, the placeholders are replaced with nothing.
    if (!pictures_) {
      pictures_ = std::make_unique<SimPictureServer>(engine::Resources::AssetsDir() / "sprites");
      pictures_->Start();
    }
    std::string description = sample.description;
    const std::string base = pictures_->running() ? pictures_->BaseUrl() : "";
    // The search resumes behind the inserted address, so replaced text is not scanned again.
    for (std::size_t at = description.find("{pictures}"); at != std::string::npos;
         at = description.find("{pictures}", at + base.size())) {
      description.replace(at, std::string("{pictures}").size(), base);
    }
    Enqueue({sample.icon ? "callIconNaviteData" : "callNaviteData", description});
    return;
  }
  engine::Log::Info("simulated host: no sample native ad for that view");
}

void SimHostLink::StartVideo(const std::string& reason) {
  using Video = SimHostConfig::Video;
  if (config_.video == Video::None) {
    engine::Log::Info("simulated host: video \"" + reason + "\" left unanswered (video: none)");
    return;
  }
  // One video at a time: a second request gets no reply and leaves the running one's reason and
  // end time as they are.
  if (video_.active) {
    engine::Log::Info("simulated host: a video is already showing; \"" + reason + "\" is not started");
    return;
  }
  // The overlay gets this same end time, so the countdown it draws and the check in Poll agree.
  video_ = {true, reason, Now() + config_.videoSeconds, false};
  overlay_.ShowVideo(reason, config_.video == Video::Player, video_.endsAt);
  BlockUi(true);
}

void SimHostLink::EndVideo(bool rewarded) {
  // Copied first, because resetting video_ on the next line clears the reason that the reward
  // reply needs.
  std::string reason = video_.reason;
  video_ = {};
  overlay_.HideVideo();
  BlockUi(false);
  if (rewarded) Enqueue({"callMsg", "watched:" + reason});
  else Enqueue({"callFail", "video closed early"});
}

namespace {

// The screen box of an object with all that hangs from it (a round button with its caption).
std::optional<engine::Rect> UiBox(const engine::GameObject& object) {
  std::optional<engine::Rect> box;
  for (auto* rect : object.GetComponentsInChildren<engine::RectTransform>()) {
    engine::Rect r = rect->ScreenRect();
    // Rects without area are left out, as they would stretch the box to a point where nothing is
    // drawn. If none has area the result is nullopt.
    if (r.width <= 0 || r.height <= 0) continue;
    if (!box) {
      box = r;
      continue;
    }
    // Grows the box to hold both rects: {10, 10, 40, 40} with {0, 40, 60, 20} becomes {0, 10, 60,
    // 50}.
    float left = std::min(box->x, r.x), top = std::min(box->y, r.y);
    float right = std::max(box->x + box->width, r.x + r.width), bottom = std::max(box->y + box->height, r.y + r.height);
    box = engine::Rect{left, top, right - left, bottom - top};
  }
  return box;
}

// A sprite of the world as the main camera shows it.
std::optional<engine::Rect> WorldBox(const engine::SpriteRenderer& sprite) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !sprite.sprite) return std::nullopt;
  engine::Vec2 half = sprite.size() * 0.5f;
  engine::Vec3 c = sprite.transform().position();
  engine::Vec2 a = camera->WorldToScreenPoint({c.x - half.x, c.y + half.y, c.z});
  engine::Vec2 b = camera->WorldToScreenPoint({c.x + half.x, c.y - half.y, c.z});
  // Minimum and absolute difference give a positive size whichever way the camera maps the two
  // corners.
  return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

std::vector<engine::Rect> SimHostLink::ButtonsOnScreen() {
  std::vector<engine::Rect> boxes;
  // The boxes serve only to place toasts, so the searches through the world are skipped while
  // there are none.
  if (!overlay_.hasToasts()) return boxes;
  engine::World& world = engine::World::Instance();
  for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
    if (!button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
    if (auto box = UiBox(button->gameObject())) boxes.push_back(*box);
  }
  // The HUD's held buttons (the arrows, the action button).
  for (GameButton* button : world.FindObjectsOfType<GameButton>()) {
    if (!button->gameObject().activeInHierarchy()) continue;
    if (auto box = UiBox(button->gameObject())) boxes.push_back(*box);
  }
  // The titles of the panels, and the station signs above the deck.
  for (engine::Text* text : world.FindObjectsOfType<engine::Text>()) {
    if (text->gameObject().name != "Title" || !text->gameObject().activeInHierarchy() || text->text.empty()) continue;
    if (auto* rect = text->gameObject().GetComponent<engine::RectTransform>()) boxes.push_back(rect->ScreenRect());
  }
  for (engine::SpriteRenderer* sprite : world.FindObjectsOfType<engine::SpriteRenderer>()) {
    if (sprite->gameObject().name != "Sign" || !sprite->gameObject().activeInHierarchy()) continue;
    if (auto box = WorldBox(*sprite)) boxes.push_back(*box);
  }
  return boxes;
}

void SimHostLink::Poll() {
  // A renderer reset drops its sources; adding again is harmless.
  engine::Renderer::Instance().AddSource(&overlay_);
  double now = Now();
  // Expired toasts must go before ButtonsOnScreen asks whether there are any.
  overlay_.Advance(now);
  overlay_.KeepClear(ButtonsOnScreen());
  // Input holds the previous frame's keys here: one sample a press.
  if (engine::Input::GetKeyDown(kNativeAdKey)) SendNativeAd(kAnyView);
  if (!video_.active) return;
  // A scene load or a reset may have taken the blocker; the ad screen must keep covering the UI.
  if (!blocker_) BlockUi(true);
  if (config_.video == SimHostConfig::Video::Player) {
    ReadCloseButton();
    // The click may just have ended the video and reset endsAt to 0; without this return the time
    // check below would pass and queue a second answer.
    if (!video_.active) return;
  }
  // The small margin lets a frame that misses the end time by rounding alone still end the video.
  // Watch and Player pay the reward here, Skip does not.
  if (now + 1e-6 >= video_.endsAt) EndVideo(config_.video != SimHostConfig::Video::Skip);
}

void SimHostLink::ReadCloseButton() {
  // Input holds the previous frame's pointer state here, the frame in which the blocker took
  // the click away from the UI.
  engine::Rect button = SimHostOverlay::CloseButtonRect(engine::Screen::width(), engine::Screen::height());
  bool inside = engine::Input::hasMousePosition() && button.Contains(engine::Input::mousePosition());
  // A click counts only if both press and release fall on the button, so dragging onto it or off
  // it does nothing. Press is read before release, which also covers both arriving in one frame.
  if (engine::Input::GetMouseButtonDown(0)) video_.pressInside = inside;
  if (engine::Input::GetMouseButtonUp(0)) {
    bool clicked = video_.pressInside && inside;
    video_.pressInside = false;
    if (clicked) EndVideo(false);
  }
}

// Can be repeated in either direction: blocking keeps an existing blocker, and unblocking without
// one only resets the handle.
void SimHostLink::BlockUi(bool block) {
  engine::World& world = engine::World::Instance();
  if (!block) {
    if (engine::GameObject* g = blocker_.Get()) world.Destroy(g);
    blocker_.Reset();
    return;
  }
  if (blocker_) return;
  engine::GameObject* root = world.CreateGameObject("SimHostBlocker");
  // Lets the blocker outlive a scene change while the video is still showing.
  world.DontDestroyOnLoad(root);
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortingOrder = kBlockerSortingOrder;
  engine::GameObject* cover = world.CreateGameObject("Cover", &root->transform());
  auto* rect = cover->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the cover over its whole parent,
  // whatever the screen size.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* image = cover->AddComponent<engine::Image>();
  // Drawn fully transparent, yet still a raycast target, so it takes the clicks without being
  // seen.
  image->color = engine::Color::Clear();
  image->raycastTarget = true;
  blocker_ = root;
}

}  // namespace deckhand
