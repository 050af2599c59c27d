/*
 * Shows a health bar above its fish for a while after a hit that leaves it alive. Start builds the
 * bar hidden and listens to the strikes of all fish; Struck picks out its own, fills the slider
 * and restarts the countdown, and LateUpdate runs that countdown and moves the bar along. The bar
 * is an object of its own, so only its position follows the fish and OnDestroy has to remove it.
 */
#include "fishing/fish_health_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/resource_rules.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace deckhand {

void FishHealthBar::Start() {
  health_ = gameObject().GetComponent<FishHealth>();
  FishHealth::struck.Connect(*this, [this](FishHealth& fish, FishHealth::Strike strike) { Struck(fish, strike); });
  // Made with the fish, hidden: a first hit in the middle of play then makes nothing.
  if (!barTemplate.empty()) {
    bar_ = engine::Resources::Instantiate(barTemplate);
    if (engine::GameObject* b = bar_.Get()) {
      slider_ = b->GetComponentInChildren<engine::Slider>(true);
      b->SetActive(false);
    }
  }
}

void FishHealthBar::Struck(FishHealth& fish, FishHealth::Strike strike) {
  // The event is shared by all fish, so the address tells whether this one was struck. Caught and
  // Lost are left out, as the fish is then dead.
  if (&fish != health_.Get() || strike != FishHealth::Strike::Hit) return;
  if (engine::Slider* s = slider_.Get()) {
    // The floor of 1 keeps the slider's range from being zero wide.
    s->SetMaxValue(static_cast<float>(std::max(1, fish.MaxHealth)));
    s->SetValue(static_cast<float>(std::max(0, fish.currentHealth)));
  }
  shownFor = showSeconds;
  // Run at once so the bar appears in place with the hit. It also takes off a frame's time: 1.2 s
  // at a frame of 0.02 s leaves 1.18.
  LateUpdate();
}

void FishHealthBar::LateUpdate() {
  engine::GameObject* b = bar_.Get();
  // An idle bar costs nothing more than this test. When the time runs out, the same pass that
  // reaches 0 hides the bar, so the next one stops here.
  if (!b || (shownFor <= 0 && !b->activeSelf())) return;
  shownFor = std::max(0.0f, shownFor - engine::Time::deltaTime());
  b->SetActive(shownFor > 0);
  engine::Vec3 at = transform().position();
  b->transform().SetPosition({at.x, at.y + heightAbove, at.z});
}

void FishHealthBar::OnDestroy() {
  if (engine::GameObject* b = bar_.Get()) engine::World::Instance().Destroy(b);
}

}  // namespace deckhand

using deckhand::FishHealthBar;
DECKHAND_REGISTER_COMPONENT(deckhand::FishHealthBar, engine::Component,
                            engine::Setting("barTemplate", &FishHealthBar::barTemplate)
                                .Note("template of the bar: a world-space canvas with a Slider")
                                .Check(engine::ExistingTemplate())
                                .Required(),
                            engine::Setting("showSeconds", &FishHealthBar::showSeconds)
                                .Note("seconds the bar shows after a hit, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("heightAbove", &FishHealthBar::heightAbove)
                                .Note("units above the fish's centre"),
                            engine::Setting("shownFor", &FishHealthBar::shownFor)
                                .Note("seconds the bar has left")
                                .ReadOnly());
