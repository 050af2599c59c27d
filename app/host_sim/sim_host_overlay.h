#pragma once
// What the simulated host draws over the game, after the UI: the rewarded-video screen with its
// countdown and close button, toasts for alerts, small banners for interstitial and native
// placements (one slot at the top: the newest shows, with the number of the others), and a short
// shake of the whole view for vibrations. Times are real seconds (Time::realtimeSinceStartup), so
// a paused game still counts down.
#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace deckhand {

class SimHostOverlay : public engine::DrawSource {
 public:
  static constexpr double kToastSeconds = 2.5;
  static constexpr double kBannerSeconds = 1.5;

  void ShowVideo(const std::string& reason, bool closable, double endsAt);
  void HideVideo();
  bool videoShown() const { return video_.shown; }

  void Toast(const std::string& text, double now);
  void Banner(const std::string& text, double now);
  void Shake(double seconds, double now);
  // Drops what has run out; `now` is also the clock the next drawing uses.
  void Advance(double now);
  // Screen boxes (top-left, y down) the toasts must leave visible: the buttons, the panels'
  // titles and the station signs on screen. The toasts go to the highest place under the HUD's
  // top row where they cover none of them.
  void KeepClear(std::vector<engine::Rect> boxes) { keepClear_ = std::move(boxes); }
  // Where the toasts are drawn on a `w` x `h` screen: one box each, the newest first.
  std::vector<engine::Rect> ToastRects(int w, int h) const;

  std::vector<std::string> toasts() const;
  bool hasToasts() const { return !toasts_.empty(); }
  std::vector<std::string> banners() const;
  // The view's offset now, in pixels (zero when not shaking).
  engine::Vec2 ShakeOffset() const;

  // The close button of the video screen on a `w` x `h` screen, as a draw rect (top-left, y down).
  static engine::Rect CloseButtonRect(int w, int h);

  int drawOrder() const override { return INT_MAX; }
  void AppendTo(engine::DrawList& list, int screenWidth, int screenHeight) override;

 private:
  struct Timed {
    std::string text;
    double until;
  };
  struct Video {
    bool shown = false;
    bool closable = false;
    std::string reason;
    double endsAt = 0;
  };

  void DrawVideo(engine::DrawList& list, int w, int h) const;
  // The bottom of the banners' slot (or its top when there are none).
  float BannersBottom(int w, int h) const;

  Video video_;
  std::deque<Timed> toasts_;
  std::deque<Timed> banners_;
  double shakeUntil_ = 0, shakeSeconds_ = 0;
  double now_ = 0;
  std::vector<engine::Rect> keepClear_;
};

}  // namespace deckhand
