#include "app/host_sim/sim_host_overlay.h"

#include <algorithm>
#include <cmath>

namespace deckhand {
namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;
using engine::Rect;
using engine::TextAnchor;

constexpr float kShakePixels = 10;

float Unit(int h) { return std::max(0.5f, static_cast<float>(h) / 720.0f); }

// The HUD's top row in this overlay's units: its counters end 818 of 1080 from the left edge,
// its buttons take 716 of 1080 at the right, and the row is 138 of 1080 high.
constexpr float kHudCountersRight = 818.0f * 720 / 1080 + 8;
constexpr float kHudButtonsWidth = 716.0f * 720 / 1080 + 8;
constexpr float kHudRowBottom = 138.0f * 720 / 1080 + 8;
constexpr float kNarrowestBanner = 200;

void Box(DrawList& list, Rect r, Color c, float radius) {
  DrawQuad q;
  q.screenRect = r;
  q.color = c;
  q.cornerRadius = radius;
  list.Add(q);
}

void Label(DrawList& list, Rect r, const std::string& text, float size, Color c, bool bold = false) {
  DrawText t;
  t.screenRect = r;
  t.text = text;
  t.fontSize = size;
  t.color = c;
  t.alignment = TextAnchor::MiddleCenter;
  t.bold = bold;
  list.Add(t);
}

void Offset(DrawList& list, engine::Vec2 d) {
  for (auto& item : list.items) {
    switch (item.kind) {
      case engine::DrawItem::Kind::Quad:
        item.quad.screenRect.x += d.x;
        item.quad.screenRect.y += d.y;
        break;
      case engine::DrawItem::Kind::Text:
        item.text.screenRect.x += d.x;
        item.text.screenRect.y += d.y;
        break;
      case engine::DrawItem::Kind::Line:
        for (auto& p : item.line.points) p = {p.x + d.x, p.y + d.y};
        break;
    }
  }
}

}  // namespace

void SimHostOverlay::ShowVideo(const std::string& reason, bool closable, double endsAt) {
  video_ = {true, closable, reason, endsAt};
}

void SimHostOverlay::HideVideo() { video_ = {}; }

void SimHostOverlay::Toast(const std::string& text, double now) { toasts_.push_back({text, now + kToastSeconds}); }

void SimHostOverlay::Banner(const std::string& text, double now) { banners_.push_back({text, now + kBannerSeconds}); }

void SimHostOverlay::Shake(double seconds, double now) {
  shakeSeconds_ = seconds;
  shakeUntil_ = now + seconds;
}

void SimHostOverlay::Advance(double now) {
  now_ = now;
  auto gone = [now](const Timed& t) { return t.until <= now; };
  toasts_.erase(std::remove_if(toasts_.begin(), toasts_.end(), gone), toasts_.end());
  banners_.erase(std::remove_if(banners_.begin(), banners_.end(), gone), banners_.end());
}

std::vector<std::string> SimHostOverlay::toasts() const {
  std::vector<std::string> out;
  for (auto& t : toasts_) out.push_back(t.text);
  return out;
}

std::vector<std::string> SimHostOverlay::banners() const {
  std::vector<std::string> out;
  for (auto& b : banners_) out.push_back(b.text);
  return out;
}

engine::Vec2 SimHostOverlay::ShakeOffset() const {
  if (now_ >= shakeUntil_ || shakeSeconds_ <= 0) return {0, 0};
  float fade = static_cast<float>((shakeUntil_ - now_) / shakeSeconds_);
  float a = kShakePixels * fade;
  return {a * static_cast<float>(std::sin(now_ * 97.0)), a * static_cast<float>(std::cos(now_ * 71.0))};
}

Rect SimHostOverlay::CloseButtonRect(int w, int h) {
  float u = Unit(h);
  float bw = 150 * u, bh = 52 * u, margin = 24 * u;
  return {static_cast<float>(w) - bw - margin, margin, bw, bh};
}

void SimHostOverlay::DrawVideo(DrawList& list, int w, int h) const {
  float u = Unit(h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Box(list, {0, 0, fw, fh}, {0.04f, 0.05f, 0.08f, 0.94f}, 0);
  Rect card{fw * 0.2f, fh * 0.25f, fw * 0.6f, fh * 0.42f};
  Box(list, card, {0.16f, 0.2f, 0.3f, 1}, 18 * u);
  Label(list, {card.x, card.y + 20 * u, card.width, 60 * u}, "广告（模拟）  Ad (simulated)", 34 * u, Color::White(), true);
  if (!video_.reason.empty()) {
    Label(list, {card.x, card.y + 90 * u, card.width, 44 * u}, "奖励 Reward: " + video_.reason, 24 * u,
          {0.85f, 0.9f, 1, 1});
  }
  int left = std::max(0, static_cast<int>(std::ceil(video_.endsAt - now_)));
  Label(list, {card.x, card.y + card.height - 100 * u, card.width, 60 * u},
        "还剩 " + std::to_string(left) + " 秒   " + std::to_string(left) + " s left", 30 * u, {1, 0.85f, 0.3f, 1});
  if (video_.closable) {
    Rect b = CloseButtonRect(w, h);
    Box(list, b, {0.85f, 0.25f, 0.25f, 1}, 12 * u);
    Label(list, b, "关闭 Close", 24 * u, Color::White(), true);
  } else {
    Label(list, {card.x, card.y + card.height - 44 * u, card.width, 36 * u}, "自动结束  Ends by itself", 20 * u,
          {0.7f, 0.75f, 0.85f, 1});
  }
}

float SimHostOverlay::BannersBottom(int w, int h) const {
  float u = Unit(h);
  float fw = static_cast<float>(w);
  float gapLeft = kHudCountersRight * u, gapRight = fw - kHudButtonsWidth * u;
  bool inGap = gapRight - gapLeft >= kNarrowestBanner * u;
  return (inGap ? 16 * u : kHudRowBottom * u) + (banners_.empty() ? 0 : 52 * u);
}

std::vector<Rect> SimHostOverlay::ToastRects(int w, int h) const {
  std::vector<Rect> out;
  if (toasts_.empty()) return out;
  float u = Unit(h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float toastW = std::min(fw * 0.6f, 760 * u), toastH = 56 * u, pitch = 64 * u;
  float x = (fw - toastW) / 2;
  float stackH = static_cast<float>(toasts_.size() - 1) * pitch + toastH;
  // Under the HUD's top row and the banners, over the game's view; lower down when that place
  // would hide a button, and back at the first place when no place on the screen is clear.
  float first = std::max(BannersBottom(w, h), kHudRowBottom * u) + 8 * u;
  auto clear = [&](float top) {
    Rect stack{x, top, toastW, stackH};
    for (const Rect& b : keepClear_) {
      if (b.width <= 0 || b.height <= 0) continue;
      bool apart = b.x >= stack.x + stack.width || stack.x >= b.x + b.width || b.y >= stack.y + stack.height ||
                   stack.y >= b.y + b.height;
      if (!apart) return false;
    }
    return true;
  };
  float top = first;
  for (float y = first; y + stackH <= fh; y += 8 * u) {
    if (clear(y)) {
      top = y;
      break;
    }
  }
  for (std::size_t i = 0; i < toasts_.size(); ++i) out.push_back({x, top + static_cast<float>(i) * pitch, toastW, toastH});
  return out;
}

void SimHostOverlay::AppendTo(DrawList& list, int w, int h) {
  engine::Vec2 shake = ShakeOffset();
  if (shake.x != 0 || shake.y != 0) Offset(list, shake);
  float u = Unit(h);
  float fw = static_cast<float>(w);
  if (video_.shown) DrawVideo(list, w, h);
  // Banners sit in the gap of the HUD's top row (counters on the left, buttons on the right; the
  // HUD's canvas is 1080 high, this overlay counts in 720ths), or under the row on a narrow screen.
  float gapLeft = kHudCountersRight * u, gapRight = fw - kHudButtonsWidth * u;
  bool inGap = gapRight - gapLeft >= kNarrowestBanner * u;
  float bannerX = inGap ? gapLeft : fw * 0.2f, bannerW = inGap ? gapRight - gapLeft : fw * 0.6f;
  // One slot, however many placements came at once (a panel's opening often sends two or three):
  // the newest is drawn with the number of the others, so the banners never reach down over the
  // title of the panel that was just opened.
  if (!banners_.empty()) {
    Rect r{bannerX, inGap ? 16 * u : kHudRowBottom * u, bannerW, 44 * u};
    std::string text = banners_.back().text;
    if (banners_.size() > 1) text += "  (+" + std::to_string(banners_.size() - 1) + ")";
    Box(list, r, {0.95f, 0.75f, 0.2f, 0.95f}, 10 * u);
    Label(list, r, text, 22 * u, {0.15f, 0.1f, 0, 1}, true);
  }
  std::vector<Rect> places = ToastRects(w, h);
  std::size_t i = 0;
  for (auto it = toasts_.rbegin(); it != toasts_.rend() && i < places.size(); ++it, ++i) {
    Box(list, places[i], {0, 0, 0, 0.78f}, 28 * u);
    Label(list, places[i], it->text, 24 * u, Color::White());
  }
}

}  // namespace deckhand
