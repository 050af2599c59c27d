/*
 * Drives the rain with two coroutines started together: one makes a button and sets it falling
 * each turn, the other counts `time` down and closes the panel. They share `time` and `cleared_`,
 * and either value can end both loops. A button is listed in `buttons` from its creation until
 * DieBtn removes it, whether it was caught or reached its end, or until ClearBtn empties the list.
 */
#include "ui/rain_anime.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tweens.h"
#include "ui/panels/fdy_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

using T = engine::UiTweens;

constexpr const char* kButtonTemplate = "UI/Btn/FDBtn";

}  // namespace

void RainAnime::Start() {
  // The path, slanted or straight, is chosen once here, but InitBtn reads `DownType` again for
  // every button. Changing it while rain falls would mix the start points of one kind with the
  // path of the other.
  StartCoroutine(DownType ? BtnRain() : BtnDownRain());
  StartCoroutine(TimeDown());
}

// The buttons hang under the interface canvas or the root rather than being placed under this
// object, so they have to be removed explicitly.
void RainAnime::OnDestroy() { ClearBtn(); }

// Makes, places and registers one button, and leaves the end of its fall in `DownLine` for the
// Fall call that follows. An empty start list is logged once per component, not on every turn of
// the rain.
engine::GameObject* RainAnime::InitBtn() {
  const auto& points = DownType ? italicPostions : downPostions;
  if (points.empty()) {
    if (!reportedNoStart_) {
      engine::Log::Error(std::string("RainAnime: no start point for the ") + (DownType ? "slanted" : "straight") +
                         " rain (" + (DownType ? "italicPostions" : "downPostions") + " is empty); no button falls");
      reportedNoStart_ = true;
    }
    return nullptr;
  }
  // Rain raises `index` without a limit check, and the wrap happens here: with three points, an
  // index of 3 becomes 0. The check also covers a list that is shorter than before.
  if (index < 0 || index >= static_cast<std::int32_t>(points.size())) index = 0;
  engine::RectTransform* start = points[static_cast<std::size_t>(index)].Get();
  if (!start) return nullptr;  // a start point gone with its object: this turn makes none

  UIManager& ui = UIManager::Instance();
  engine::Transform* canvas = ui.canvasTrans ? ui.canvasTrans.Get() : transform().root();
  engine::GameObject* btn = engine::Resources::Instantiate(kButtonTemplate, canvas);
  btn->transform().SetAsLastSibling();
  float s = engine::Random::Range(0.8f, 1.2f);
  btn->transform().SetLocalScale({s, s, 0});
  // The start point's own origin is converted to canvas space, because the button has a different
  // parent and the point's local position would not fit there.
  engine::Vec2 at = start->LocalToCanvas().Apply({0, 0});
  if (auto* rect = btn->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
  else btn->transform().SetLocalPosition({at.x, at.y, 0});

  if (auto* button = btn->GetComponent<engine::Button>()) {
    // Handles instead of raw pointers, since the rain or the button may be destroyed before a
    // click arrives. The catch is counted first, and then the button is removed.
    engine::Handle<RainAnime> self = this;
    engine::Handle<engine::GameObject> caught = btn;
    button->onClick.Subscribe([self, caught] {
      if (FDYPanel* panel = UIManager::Instance().GetPanel<FDYPanel>()) panel->OnBtnClick();
      if (RainAnime* rain = self.Get()) rain->DieBtn(caught.Get());
    });
  }
  // Read back after placement, because the end point is measured from where the button really
  // stands. From (300, 900) with `DidLine` 1400, `DownLine` becomes (-1100, -500): a slanted fall
  // ends there, a straight one at (300, -500).
  engine::Vec3 p = btn->transform().localPosition();
  DownLine = {p.x - DidLine, p.y - DidLine, 0};
  buttons.push_back(btn);
  return btn;
}

// Null is accepted because a handle passed in may already have lost its button. Entries whose
// object is gone are dropped from the list in the same pass.
void RainAnime::DieBtn(engine::GameObject* btn) {
  if (!btn) return;
  std::erase_if(buttons, [btn](const engine::Handle<engine::GameObject>& b) { return !b || b.Get() == btn; });
  engine::World::Instance().Destroy(btn);
}

// `cleared_` is never set back, so this component cannot rain again afterwards. The coroutines
// notice it at their next loop check. Buttons are destroyed directly here, because DieBtn would
// erase from the list while it is being walked.
void RainAnime::ClearBtn() {
  cleared_ = true;
  for (auto& b : buttons) {
    if (engine::GameObject* g = b.Get()) engine::World::Instance().Destroy(g);
  }
  buttons.clear();
}

// The speed fields are durations: a larger value means a slower fall. Over 1400 units, 1 s gives
// 1400 units per second along an axis and 4 s gives 350. `DownLine` belongs to the newest button
// only, so call this right after InitBtn, before another button is made.
void RainAnime::Fall(engine::GameObject* btn, bool straight) {
  float seconds = engine::Random::Range(minDownSpeed, maxDownSpeed);
  engine::Vec3 from = btn->transform().localPosition();
  engine::Vec3 to = straight ? engine::Vec3{from.x, DownLine.y, from.z} : DownLine;
  engine::Handle<RainAnime> self = this;
  engine::Handle<engine::GameObject> falling = btn;
  T::LocalMove(btn->transform(), to, seconds).SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([self, falling] {
    // Reached the end uncaught: it counts for nothing.
    if (RainAnime* rain = self.Get()) rain->DieBtn(falling.Get());
    else if (engine::GameObject* g = falling.Get()) engine::World::Instance().Destroy(g);
  });
}

engine::Routine RainAnime::BtnRain() { return Rain(false); }
engine::Routine RainAnime::BtnDownRain() { return Rain(true); }

// `index` advances even when no button was made, so one lost start point costs a single turn and
// does not block the rain. At 0.4 s per turn this makes about five buttons every two seconds.
engine::Routine RainAnime::Rain(bool straight) {
  while (time > 0 && !cleared_) {
    if (engine::GameObject* b = InitBtn()) Fall(b, straight);
    ++index;
    co_await engine::WaitRealSeconds(createSpeed);
  }
}

// The count drops before the wait, so 20 shows as 19 at once and 0 stays visible for the last
// second. The whole countdown still lasts 20 waits of 1 s, but new buttons stop when `time`
// reaches 0, about a second before the panel closes.
engine::Routine RainAnime::TimeDown() {
  while (time > 0 && !cleared_) {
    --time;
    if (engine::Text* t = timeText.Get()) t->text = std::to_string(time);
    co_await engine::WaitRealSeconds(1.0f);
  }
  if (cleared_) co_return;  // the rain was stopped before its time ran out
  engine::Log::Info("红包雨结束");
  UIManager::Instance().HidePanel<FDYPanel>();
  ClearBtn();
}

}  // namespace deckhand

using deckhand::RainAnime;
DECKHAND_REGISTER_COMPONENT(deckhand::RainAnime, engine::Component,
                            engine::Setting("downPostions", &RainAnime::downPostions),
                            engine::Setting("italicPostions", &RainAnime::italicPostions),
                            engine::Setting("timeText", &RainAnime::timeText),
                            engine::Setting("minDownSpeed", &RainAnime::minDownSpeed)
                                .Note("shortest fall, seconds, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("maxDownSpeed", &RainAnime::maxDownSpeed)
                                .Note("longest fall, seconds, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("createSpeed", &RainAnime::createSpeed)
                                .Note("seconds between two buttons, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("time", &RainAnime::time)
                                .Note("seconds of rain, counting down, 0 to 600")
                                .Check(engine::Between(0, 600)),
                            engine::Setting("index", &RainAnime::index).Note("next start point").ReadOnly(),
                            engine::Setting("DownLine", &RainAnime::DownLine)
                                .Note("end of the last button's fall, canvas units")
                                .ReadOnly(),
                            engine::Setting("DidLine", &RainAnime::DidLine)
                                .Note("length of the fall along each axis, canvas units, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("DownType", &RainAnime::DownType),
                            engine::Setting("buttons", &RainAnime::buttons).ReadOnly());
