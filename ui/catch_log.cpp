/*
 * Adds each caught fish to the profile and shows a timed notice for the first of its kind. The
 * fishCaught signal drives Awake's handler, which calls Announce when the profile had no earlier
 * catch. Announce and Update share shownFor_, the seconds the notice has been up, negative while
 * none is showing.
 */
#include "ui/catch_log.h"

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/ui_tweens.h"
#include "fishing/player_inventory.h"
#include "host/ad_show.h"

namespace deckhand {

void CatchLog::Awake() {
  PlayerInventory::fishCaught.Connect(*this, [this] {
    PlayerInventory* inventory = PlayerInventory::Instance();
    if (!inventory || inventory->unscaledFish.empty()) return;
    // The catch is taken to be the last entry, so the inventory must append the fish before it
    // signals.
    const FishItem& fish = *inventory->unscaledFish.back();
    BrawnManager& profile = BrawnManager::Instance();
    // Must be read before AddCaught, after which the count would no longer be 0.
    bool first = profile.CaughtCount(fish.fishName) == 0;
    profile.AddCaught(fish.fishName);
    if (first) {
      Announce(fish.fishName, AdShow::AdFanYi(fish.fishNameChinese.empty() ? fish.fishName : fish.fishNameChinese,
                                              fish.fishName));
    }
  });
}

void CatchLog::Start() {
  // A notice announced before Start keeps its box.
  if (engine::GameObject* b = box.Get(); b && shownFor_ < 0) b->SetActive(false);
}

void CatchLog::Announce(const std::string& fishName, const std::string& shownName) {
  lastNew = fishName;
  engine::Log::Info("New for the catch log: " + fishName);
  if (engine::Text* t = noticeText.Get()) {
    t->text = AdShow::AdFanYi("图鉴新鱼：" + shownName + "！", "New for the catch log: " + shownName + "!");
  }
  engine::GameObject* b = box.Get();
  // Without a box, lastNew, the log line and the text are still set, but no timer starts.
  if (!b) return;
  b->SetActive(true);
  b->transform().SetLocalScale({0.4f, 0.4f, 1});
  engine::UiTweens::Scale(b->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  // A further new kind restarts the count, giving its notice the full noticeSeconds.
  shownFor_ = 0;
}

void CatchLog::Update() {
  if (shownFor_ < 0) return;
  // Counted in unscaled time, so the notice also goes away while the game is paused.
  shownFor_ += engine::Time::unscaledDeltaTime();
  if (shownFor_ < noticeSeconds) return;
  shownFor_ = -1;
  if (engine::GameObject* b = box.Get()) b->SetActive(false);
}

}  // namespace deckhand

using deckhand::CatchLog;
DECKHAND_REGISTER_COMPONENT(deckhand::CatchLog, engine::Component, engine::Setting("box", &CatchLog::box),
                            engine::Setting("noticeText", &CatchLog::noticeText),
                            engine::Setting("noticeSeconds", &CatchLog::noticeSeconds)
                                .Note("seconds the announcement shows, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("lastNew", &CatchLog::lastNew).Note("the kind last announced").ReadOnly());
