#pragma once
// The lucky-bag rain: buttons made from "UI/Btn/FDBtn" fall across the interface canvas, one
// every `createSpeed` seconds of real time, for `time` seconds; a caught one counts for the
// rain's panel (FDYPanel::OnBtnClick) and goes, one that reaches the end of its fall goes
// uncounted. Slanted rain (`DownType` true) starts at `italicPostions` and falls down and to the
// left; straight rain starts at `downPostions` and falls straight down. Both run from the start
// points in turn and start over at the first. A countdown shows the seconds left in `timeText`;
// at 0 the rain ends, the panel closes and every button left is removed.
//
// Everything runs on real time: the rain's panel pauses play. Once cleared the rain makes no
// more buttons, and the buttons go with the rain when its object is destroyed.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace deckhand {

class RainAnime : public engine::Component {
 public:
  std::vector<engine::Handle<engine::RectTransform>> downPostions;
  std::vector<engine::Handle<engine::RectTransform>> italicPostions;
  engine::Handle<engine::Text> timeText;
  float minDownSpeed = 1.0f;  // shortest fall, seconds
  float maxDownSpeed = 4.0f;  // longest fall, seconds
  float createSpeed = 0.4f;   // seconds between two buttons
  std::int32_t time = 20;     // seconds of rain; counts down
  std::int32_t index = 0;     // next start point
  engine::Vec3 DownLine;      // end of the fall of the button made last, canvas units
  float DidLine = 1400.0f;    // length of the fall along each axis, canvas units
  bool DownType = true;       // true: slanted rain from italicPostions; false: straight from downPostions
  std::vector<engine::Handle<engine::GameObject>> buttons;  // the buttons falling now

  void Start() override;
  void OnDestroy() override;

  // A new button at the next start point, or none when there is no start point.
  engine::GameObject* InitBtn();
  void DieBtn(engine::GameObject* btn);
  // Removes every button and stops the rain.
  void ClearBtn();

 private:
  engine::Routine BtnRain();
  engine::Routine BtnDownRain();
  engine::Routine TimeDown();
  engine::Routine Rain(bool straight);
  // One button's fall: to DownLine (slanted) or straight down to its y.
  void Fall(engine::GameObject* btn, bool straight);
  bool cleared_ = false;
  bool reportedNoStart_ = false;
};

}  // namespace deckhand
