/*
 * Shows the fish table's progress and leads to the finishing panel by button or back key.
 * RefTextInfo does the display work: it looks the table's manager up afresh, writes both counters
 * and remembers the value shown so it can tell a rise from a fall.
 */
#include "ui/panels/fish_panel.h"

#include "core/button_sound.h"
#include "core/first_minute.h"
#include "ui/panels/guide_panel.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "fishing/player_inventory.h"
#include "scaling/scaling_scene_manager.h"
#include "ui/back_key.h"
#include "ui/panels/fish_done_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void FishPanel::Init() {
  OnClick(doneBtn, [] {
    UIManager::Instance().ShowPanel<FishDonePanel>();
    PlayButtonSound();
  });
  RefTextInfo();
}

void FishPanel::RefTextInfo() {
  ScalingSceneManager* manager = ScalingSceneManager::Find();
  sceneManager = manager;
  // Without a manager the counter reads 0/0 instead of keeping old numbers.
  std::int32_t total = manager ? manager->totalValue : 0;
  std::int32_t max = manager ? manager->GetNumOfScales() : 0;
  if (engine::Text* text = scaledCount.Get()) {
    text->text = std::to_string(total) + "/" + std::to_string(max);
    // The counter jumps when it rises, so a scale coming off is felt in the corner of the eye.
    if (total > shownValue_) {
      engine::Transform* t = &text->transform();
      // Scale goes back to 1 first, so a punch that interrupts another does not take a
      // half-swollen size as its rest size.
      t->SetLocalScale({1, 1, 1});
      engine::Punch([t] { return t->localScale(); }, [t](engine::Vec3 s) { t->SetLocalScale(s); },
                    engine::Vec3{0.3f, 0.3f, 0}, 0.25f, 5, 1, t->Alive());
    }
  }
  // Stored even when the value falls or there is no counter text. Going from 40 to 0 for a new
  // fish shows no punch, and the next rise from 0 does.
  shownValue_ = total;
  if (engine::Text* text = fishCount.Get()) {
    PlayerInventory* inventory = PlayerInventory::Instance();
    text->text = std::to_string(inventory ? inventory->unscaledFish.size() : 0);
  }
}

void FishPanel::Update() {
  // The order matters: CloseTopPanel runs only on a press, and when it has closed something the
  // finishing panel stays shut.
  if (!back_key::Pressed() || back_key::CloseTopPanel()) return;
  UIManager::Instance().ShowPanel<FishDonePanel>();
}

void FishPanel::ShowPanel() {
  first_minute::Done(FirstMinuteStep::WalkToTable);
  GuidePanel::ShowIfGuiding();
  gameObject().SetActive(true);
  // Forgets the last value, so a fish already partly scraped punches the counter when the panel
  // appears.
  shownValue_ = 0;
  RefTextInfo();
}

void FishPanel::HidePanel(std::function<void()> cellBack) {
  gameObject().SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

}  // namespace deckhand

using deckhand::FishPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::FishPanel, deckhand::BasePanel, engine::Setting("doneBtn", &FishPanel::doneBtn),
                            engine::Setting("scaledCount", &FishPanel::scaledCount),
                            engine::Setting("fishCount", &FishPanel::fishCount));
