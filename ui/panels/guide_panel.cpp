/*
 * Follows the guide's current step and points an arrow at its target. Awake turns inventory and
 * coin signals into first_minute::Done calls; a step change comes back through guideStepChanged to
 * Refresh, which rewrites the hint or hides the panel. LateUpdate handles the coin flag, then asks
 * TargetOnScreen for a screen point and moves the arrow there. The step itself is kept outside the
 * panel, so Refresh and LateUpdate read it afresh through first_minute::Current().
 */
#include "ui/panels/guide_panel.h"

#include <cmath>

#include "engine/core/time.h"
#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "core/language_manager.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "fishing/player_inventory.h"
#include "hub/interations_handler.h"
#include "ui/game_button.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void GuidePanel::ShowIfGuiding() {
  if (first_minute::Current() == FirstMinuteStep::Finished) return;
  UIManager::Instance().ShowPanel<GuidePanel>();
}

void GuidePanel::Awake() {
  BasePanel::Awake();
  // The steps done away from the card: a fish scaled at the table, a scaled fish fed, an upgrade
  // bought (the purchase changes the coins).
  PlayerInventory::changed.Connect(*this, [this] {
    PlayerInventory* inventory = PlayerInventory::Instance();
    if (!inventory) return;
    // The step is told from the count alone: going from 2 scaled fish to 3 reports Scrape, from 3
    // to 2 reports Feed, and an equal count reports nothing.
    std::size_t scaled = inventory->scaledFish.size();
    if (scaled > lastScaled_) first_minute::Done(FirstMinuteStep::Scrape);
    if (scaled < lastScaled_) first_minute::Done(FirstMinuteStep::Feed);
    lastScaled_ = scaled;
  });
  // A purchase takes the coins before it stores the new level: look once the frame is on.
  BrawnManager::coinsChanged.Connect(*this, [this](std::int32_t) { coinsMoved_ = true; });
  BrawnManager::guideStepChanged.Connect(*this, [this](std::int32_t) { Refresh(); });
  // Starts from the fish already held; from 0, a player with 3 scaled fish would have Scrape
  // reported at the next inventory change.
  if (PlayerInventory* inventory = PlayerInventory::Instance()) lastScaled_ = inventory->scaledFish.size();
}

void GuidePanel::Init() {
  OnClick(skipBtn, [] {
    first_minute::Skip();
    PlayButtonSound();
  });
  Refresh();
}

void GuidePanel::Refresh() {
  FirstMinuteStep step = first_minute::Current();
  if (step == FirstMinuteStep::Finished) {
    if (gameObject().activeSelf()) UIManager::Instance().HidePanel<GuidePanel>();
    return;
  }
  // The fallback is for the whole list: an empty linesChinese gives `lines` instead, while a
  // Chinese list that is too short gives an empty hint. The step's number is the index, so both
  // lists must keep the enum's order.
  const auto& table = LanguageManager::mLanguage == Language::Chinese && !linesChinese.empty() ? linesChinese : lines;
  std::size_t i = static_cast<std::size_t>(step);
  if (engine::Text* t = hint.Get()) t->text = i < table.size() ? table[i] : std::string();
}

bool GuidePanel::TargetOnScreen(FirstMinuteStep step, engine::Vec2& at, bool& below) const {
  below = false;
  if (step == FirstMinuteStep::Buy) {
    auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
    GameButton* shop = hud ? hud->shopBtn.Get() : nullptr;
    if (!shop || !shop->gameObject().activeInHierarchy()) return false;
    auto* r = shop->gameObject().GetComponent<engine::RectTransform>();
    if (!r) return false;
    engine::Rect box = r->ScreenRect();
    at = {box.x + box.width / 2, box.y + box.height + 40};
    below = true;  // the shop button is on the top row: the arrow points up at it from below
    return true;
  }
  InterationsHandler* stations = engine::World::Instance().FindObjectOfType<InterationsHandler>();
  engine::Camera* camera = engine::Camera::main();
  if (!stations || !camera) return false;
  // A step not named here, such as Scrape, gets no sign, so the method returns false and the arrow
  // hides.
  const engine::Handle<engine::GameObject>* sign = step == FirstMinuteStep::FirstDive     ? &stations->fishingIndicator
                                                   : step == FirstMinuteStep::WalkToTable ? &stations->scalingIndicator
                                                   : step == FirstMinuteStep::Feed        ? &stations->feedingIndicator
                                                                                          : nullptr;
  engine::GameObject* target = sign ? sign->Get() : nullptr;
  if (!target) return false;
  at = camera->WorldToScreenPoint(target->transform().position());
  return true;
}

void GuidePanel::LateUpdate() {
  // Runs ahead of the arrow's early return, so a purchase counts even with no arrow set. A coin
  // change while all three levels are still 0 reports nothing.
  if (coinsMoved_) {
    coinsMoved_ = false;
    BrawnManager& p = BrawnManager::Instance();
    if (p.HookLevel() + p.RodLevel() + p.KnifeLevel() > 0) first_minute::Done(FirstMinuteStep::Buy);
  }
  engine::RectTransform* a = arrow.Get();
  if (!a) return;
  engine::Vec2 at;
  bool below = false;
  bool shown = TargetOnScreen(first_minute::Current(), at, below);
  auto* parent = a->transform().parent() ? a->transform().parent()->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  engine::Vec2 local;
  // The order of the && matters: `at` is set only when the target was found, and `local` is used
  // below only when the conversion succeeds.
  shown = shown && parent && parent->ScreenPointToLocal(at, local);
  if (a->gameObject().activeSelf() != shown) a->gameObject().SetActive(shown);
  if (!shown) return;
  // The sine is scaled to 0..1, so lift runs from arrowRise to arrowRise + bob: with 0 and 14 it
  // starts near 7 and swings between 0 and 14 about once a second. Unscaled time keeps it moving
  // while the game's time is stopped.
  bobClock += engine::Time::unscaledDeltaTime();
  float lift = arrowRise + bob * (0.5f + 0.5f * std::sin(bobClock * 6.0f));
  a->SetAnchoredPosition({local.x, local.y + (below ? -lift : lift)});
  engine::Vec3 e = a->transform().localEulerAngles();
  e.z = below ? 180.0f : 0.0f;  // the arrow's picture points down
  a->transform().SetLocalEulerAngles(e);
}

}  // namespace deckhand

using deckhand::GuidePanel;
DECKHAND_REGISTER_COMPONENT(deckhand::GuidePanel, deckhand::BasePanel,
                            engine::Setting("hint", &GuidePanel::hint),
                            engine::Setting("skipBtn", &GuidePanel::skipBtn),
                            engine::Setting("arrow", &GuidePanel::arrow),
                            engine::Setting("lines", &GuidePanel::lines).Note("one line a step, first dive to buying"),
                            engine::Setting("linesChinese", &GuidePanel::linesChinese)
                                .Note("the same lines in Chinese"),
                            engine::Setting("arrowRise", &GuidePanel::arrowRise)
                                .Note("canvas units the arrow floats above its target"),
                            engine::Setting("bob", &GuidePanel::bob).Note("canvas units the arrow bobs, at least 0").Check(engine::AtLeast(0)),
                            engine::Setting("bobClock", &GuidePanel::bobClock).Note("seconds of bobbing").ReadOnly());
