#pragma once
// What the tapping bonus games share (the fish reward, the lucky bag and the lucky-bag rain):
// the reward table a watched video pays from, the rewarded video they end in, the reward notice,
// the close button that shows after a delay, the picture that pops and rocks, and the tap gauge
// that drains by itself.
//
// The games pause play (time scale 0), so everything here runs on real time. The video is asked
// for in its plain form ("ADShowVideo" with the operation's name, no test flag); the panel
// closes at once, so the answer comes when it is gone and the reward holds nothing of it.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "ui/base_panel.h"

namespace deckhand {

// One row of the reward table: the coins added and the line logged.
struct BonusReward {
  std::int32_t coins;
  const char* log;
};

// The six rows, drawn uniformly. The last row's line speaks of stamina; it pays coins like the
// others, and its notice shows coins.
const std::array<BonusReward, 6>& BonusRewardTable();

// Draws a row, logs its line and adds its coins; returns the coins added.
std::int32_t PayBonusReward();

// Logs the request line and asks the host for the video of `operation` (a QOperate name). A
// watched answer logs "获得道具" and runs `reward`; an unwatched one does nothing. One answer
// runs it at most once (the bridge clears its slot).
void RequestBonusVideo(const char* operation, std::function<void()> reward);

// Opens the reward notice for `coins` (the coin picture); its button runs `refresh`.
void ShowBonusNotice(std::int32_t coins, std::function<void()> refresh);

// Sets play going again (time scale 1) as a game ends or its reward comes, unless the pause menu
// is open: it stopped the clock too, and its resume starts it again. A video answer that arrives
// while the player has paused must not set the boat moving behind the pause menu.
void ResumePlayTime();

// Removes the scene object that carries the game's tag ("FD", "FDY"), when there is one.
void DestroyTagged(const char* tag);

// Shows `closeBtn` at scale 0, waits `seconds` of real time, then bounces it to full size over
// `fadeTime` on unscaled time. Started by the panel that owns the button.
engine::Routine ShowCloseButtonLater(engine::Handle<engine::Button> closeBtn, std::int32_t seconds, float fadeTime);

// Shows `picture` with its first child at scale 0; after 0.1 s of real time the child pops to
// full size (0.3 s, ease-in-out-back) and then rocks to 20 degrees and back without end (0.3 s
// each way), on unscaled time.
engine::Routine PopAndRock(engine::Handle<engine::GameObject> picture);

// The tap game of the fish reward and the lucky bag: each tap adds 1 to `btnNum`, which drains
// by 0.1 every 0.1 s of real time and never goes below 0; at `TapsToAsk()` the video is asked
// for and the panel closes. Taps after that, while the panel fades out, count for nothing.
class TapBonusPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> openBtn;
  engine::Handle<engine::Slider> fdSlider;
  float btnNum = 0;         // gauge fill, in taps
  std::int32_t btnMax = 0;  // the target, in taps; drawn at set-up

  void onBtn();
  virtual void onDele() {}

 protected:
  // Taps that ask for the video.
  virtual std::int32_t TapsToAsk() const { return btnMax; }
  // Asks for this game's video; called once, just before the panel closes.
  virtual void AskForVideo() {}
  // Sets the gauges to `fraction` of the target.
  virtual void ShowGauge(float fraction);
  float Fraction() const { return btnMax > 0 ? btnNum / static_cast<float>(btnMax) : 0.0f; }
  engine::Routine ReduceProgress();

 private:
  bool asked_ = false;
};

}  // namespace deckhand
