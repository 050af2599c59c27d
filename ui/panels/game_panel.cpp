/*
 * Drives the boat's HUD in both directions: game state out to counters and icons, button presses
 * in to the boat's controls. Awake subscribes to the change signals and Init wires the buttons.
 * Presses and releases set three held flags, and PublishControls writes them together under the
 * HUD's own control source. Update handles what is cheaper once a frame: a pending balance
 * refresh, the station icon and the keys. Disabling or destroying the panel releases that source,
 * so a held direction cannot outlive the HUD.
 */
#include "ui/panels/game_panel.h"

#include "ui/panels/guide_panel.h"

#include <string>

#include "core/boat_control.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "fishing/player_inventory.h"
#include "hub/interations_handler.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/panels/pack_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/setting_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

void Show(const engine::Handle<engine::Text>& text, std::size_t value) {
  if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}

}  // namespace

void GamePanel::Init() {
  // Flags are cleared and published before wiring, so set-up starts with no control held by this
  // source.
  LeftBtnDown = false;
  RightBtnDown = false;
  EnterBtnUp = false;
  PublishControls();
  gameScene = engine::World::Instance().FindObjectOfTypeNamed("GameScene");
  Wire();
  RefNum();
  RefPack();
}

void GamePanel::Wire() {
  // The hold handlers keep a handle instead of this and resolve it at each event, so an event
  // arriving after the panel is gone does nothing.
  engine::Handle<GamePanel> self = Self<GamePanel>();
  // Takes the event as a member pointer, so one helper serves both press and release. A button
  // absent from the template is skipped.
  auto on = [](const engine::Handle<GameButton>& button, engine::Event<> GameButton::*event,
               std::function<void()> action) {
    if (GameButton* b = button.Get()) (b->*event).Subscribe(std::move(action));
  };
  on(pauseBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<PausePanel>();
    PlayButtonSound();
  });
  on(settingBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<SettingPanel>();
    PlayButtonSound();
  });
  on(shopBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<FishShopPanel>();
    PlayButtonSound();
  });
  on(packBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<PackPanel>();
    PlayButtonSound();
  });
  on(enterBtn, &GameButton::onPointerDown, [self] {
    if (GamePanel* p = self.Get()) p->HoldEnter(true);
    PlayButtonSound();
  });
  on(enterBtn, &GameButton::onPointerUp, [self] {
    if (GamePanel* p = self.Get()) p->HoldEnter(false);
  });
  on(leftBtn, &GameButton::onPointerDown, [self] {
    if (GamePanel* p = self.Get()) p->HoldLeft(true);
  });
  on(leftBtn, &GameButton::onPointerUp, [self] {
    if (GamePanel* p = self.Get()) p->HoldLeft(false);
  });
  on(rightBtn, &GameButton::onPointerDown, [self] {
    if (GamePanel* p = self.Get()) p->HoldRight(true);
  });
  on(rightBtn, &GameButton::onPointerUp, [self] {
    if (GamePanel* p = self.Get()) p->HoldRight(false);
  });
}

void GamePanel::Awake() {
  BasePanel::Awake();
  // Marks the balance stale without touching the text. Three coin changes before the next Update
  // cost one refresh; the other two signals call their refresh directly.
  BrawnManager::coinsChanged.Connect(*this, [this](std::int32_t) { coinsDirty_ = true; });
  BrawnManager::packChanged.Connect(this, &GamePanel::RefPack);
  PlayerInventory::changed.Connect(this, &GamePanel::RefNum);
  // Sets the starting count, so fish already in the catch are not announced as new ones.
  RefNum();
}

void GamePanel::Update() {
  if (coinsDirty_) ChangeCoins();
  ShowStationAction();
  keys_.Update();
}

void GamePanel::ShowStationAction() {
  engine::Image* icon = enterIcon.Get();
  if (!icon) return;
  // The search runs again on later frames until a tracker is found, and once more if the handle
  // stops resolving.
  if (!zones_) zones_ = engine::World::Instance().FindObjectOfType<InterationsHandler>(true);
  InterationsHandler* zones = zones_.Get();
  const std::string zone = zones ? zones->standingZone : std::string();
  // The hook is the fallback for no tracker, no zone or a zone not named below.
  const engine::Sprite* wanted = &hookIcon;
  ShownAction = "hook";
  if (zone == InterationsHandler::kScalingZone) {
    wanted = &knifeIcon;
    ShownAction = "knife";
  } else if (zone == InterationsHandler::kFeedingZone) {
    wanted = &fishIcon;
    ShownAction = "fish";
  }
  // Runs every frame, so the sprite is assigned only when the picture differs. If the wanted
  // picture is not set, the icon keeps its former one although ShownAction has changed.
  if (*wanted && icon->sprite.picture != wanted->picture) icon->sprite = *wanted;
}

void GamePanel::HoldLeft(bool held) {
  LeftBtnDown = held;
  PublishControls();
}

void GamePanel::HoldRight(bool held) {
  RightBtnDown = held;
  PublishControls();
}

void GamePanel::HoldEnter(bool held) {
  EnterBtnUp = held;
  PublishControls();
}

// Writes all three flags at once, so a change to one button carries the current state of the
// others: pressing right while left is held publishes both as true.
void GamePanel::PublishControls() const {
  BoatControl::Instance().Write(ControlSource::Hud, {LeftBtnDown, RightBtnDown, EnterBtnUp});
}

// A hidden HUD's buttons see no release, so it lets go of everything.
void GamePanel::OnDisable() {
  LeftBtnDown = RightBtnDown = EnterBtnUp = false;
  BoatControl::Instance().Release(ControlSource::Hud);
  DeckKeys::Release();
}

void GamePanel::OnDestroy() {
  // The same release as in OnDisable; the flags need no clearing because they go with the panel.
  BoatControl::Instance().Release(ControlSource::Hud);
  DeckKeys::Release();
}

void GamePanel::RefNum() {
  std::size_t unscaled = 0, scaled = 0;
  // Without an inventory both counters show 0.
  if (PlayerInventory* inventory = PlayerInventory::Instance()) {
    unscaled = inventory->GetUnscaledFishList().size();
    scaled = inventory->GetScaledFishList().size();
  }
  Show(fishCount, unscaled);
  Show(scaledCount, scaled);
  // Only growth pops. The first count of 2 fish sets the baseline silently, a later 3 calls
  // PopCatch(1), and a drop back to 2 just lowers the baseline. The counted_ flag is needed
  // because shownUnscaled_ starts at 0, which would make that first 2 look like a gain.
  if (counted_ && unscaled > shownUnscaled_) PopCatch(unscaled - shownUnscaled_);
  counted_ = true;
  shownUnscaled_ = unscaled;
  ChangeCoins();
}

// A fish more in the catch: the counter pops and a "+1" rises over it and fades.
void GamePanel::PopCatch(std::size_t gained) {
  using T = engine::UiTweens;
  if (engine::Text* count = fishCount.Get()) {
    // Grows to 1.35 in 0.08 seconds and returns to normal in 0.16, tied to the text's lifetime.
    engine::Sequence(count->Alive())
        .Append(T::Scale(count->transform(), 1.35f, 0.08f))
        .Append(T::Scale(count->transform(), 1.0f, 0.16f));
  }
  engine::Text* plus = fishPlus.Get();
  auto* rect = plus ? plus->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // The resting place is read once, before the first animation moves the label. Reading it on each
  // catch could pick up a position halfway through the rise, and the label would creep upward.
  if (!plusHomeKnown_) plusHome_ = rect->anchoredPosition();
  plusHomeKnown_ = true;
  rect->SetAnchoredPosition(plusHome_);
  plus->text = "+" + std::to_string(gained);
  // The previous run faded the label to 0, so it must be made opaque again before this one.
  plus->color.a = 1;
  // Append starts the 48-unit rise and Join runs the fade beside it, so both end after 0.8
  // seconds.
  engine::Sequence(plus->Alive())
      .Append(T::AnchorPos(*rect, plusHome_ + engine::Vec2{0, 48}, 0.8f))
      .Join(T::Fade(*plus, 0, 0.8f));
}

void GamePanel::ChangeCoins() {
  // Clears the mark here, so a direct call, such as the one from RefNum, also saves the refresh
  // Update would have made.
  coinsDirty_ = false;
  if (engine::Text* t = moneyCount.Get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

void GamePanel::RefPack() {
  if (GameButton* b = packBtn.Get()) b->gameObject().SetActive(!BrawnManager::Instance().IsGetPack());
}

void GamePanel::ShowPanel() {
  gameObject().SetActive(true);
  // The guide is asked for after the HUD is active, so it comes up over a visible HUD.
  GuidePanel::ShowIfGuiding();
}

void GamePanel::HidePanel(std::function<void()> cellBack) {
  // Going inactive is also what lets go of held controls, through OnDisable, before the base class
  // receives the callback.
  gameObject().SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

}  // namespace deckhand

using deckhand::GamePanel;
// ShownAction is read-only because ShowStationAction overwrites it; its note must list the same
// three words that method assigns.
DECKHAND_REGISTER_COMPONENT(deckhand::GamePanel, deckhand::BasePanel, engine::Setting("pauseBtn", &GamePanel::pauseBtn),
                            engine::Setting("settingBtn", &GamePanel::settingBtn),
                            engine::Setting("shopBtn", &GamePanel::shopBtn),
                            engine::Setting("enterBtn", &GamePanel::enterBtn),
                            engine::Setting("leftBtn", &GamePanel::leftBtn),
                            engine::Setting("rightBtn", &GamePanel::rightBtn),
                            engine::Setting("packBtn", &GamePanel::packBtn),
                            engine::Setting("fishCount", &GamePanel::fishCount),
                            engine::Setting("scaledCount", &GamePanel::scaledCount),
                            engine::Setting("moneyCount", &GamePanel::moneyCount),
                            engine::Setting("fishPlus", &GamePanel::fishPlus),
                            engine::Setting("enterIcon", &GamePanel::enterIcon),
                            engine::Setting("hookIcon", &GamePanel::hookIcon),
                            engine::Setting("knifeIcon", &GamePanel::knifeIcon),
                            engine::Setting("fishIcon", &GamePanel::fishIcon),
                            engine::Setting("ShownAction", &GamePanel::ShownAction)
                                .Note("what the action button shows: hook, knife or fish")
                                .ReadOnly(),
                            engine::Setting("LeftBtnDown", &GamePanel::LeftBtnDown),
                            engine::Setting("RightBtnDown", &GamePanel::RightBtnDown),
                            engine::Setting("EnterBtnUp", &GamePanel::EnterBtnUp));
