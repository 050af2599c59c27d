/*
 * Copies the table's state into its texts by polling: Start looks up the inventory and the scene
 * manager once, and Update reads them every frame, so no change has to be announced. Each source
 * is checked on its own, so the texts of one are still written while the other is absent.
 */
#include "scaling/display_stats.h"

#include "engine/core/registry.h"
#include "fishing/player_inventory.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand {
namespace {

void Write(const engine::Handle<engine::Text>& target, const std::string& value) {
  if (engine::Text* t = target.Get()) t->text = value;
}

}  // namespace

void DisplayStats::Start() {
  playerInventory = PlayerInventory::Instance();
  sceneManager = ScalingSceneManager::Find();
}

void DisplayStats::Update() {
  if (const ScalingSceneManager* manager = sceneManager.Get()) {
    // Both numbers are read afresh each frame: a total of 12 with 40 scales shows "12/40". Without
    // a manager these three texts keep their last content.
    Write(sceneScales, std::to_string(manager->totalValue) + "/" + std::to_string(manager->GetNumOfScales()));
    Write(fishSpecificHelpText, manager->GetHelpText());
    Write(fishName, manager->GetFishName());
  }
  if (const PlayerInventory* catchQueue = playerInventory.Get()) {
    Write(inventory, std::to_string(catchQueue->unscaledFish.size()));
  }
}

}  // namespace deckhand

using deckhand::DisplayStats;
DECKHAND_REGISTER_COMPONENT(deckhand::DisplayStats, engine::Component,
                            engine::Setting("fishName", &DisplayStats::fishName),
                            engine::Setting("fishSpecificHelpText", &DisplayStats::fishSpecificHelpText),
                            engine::Setting("sceneScales", &DisplayStats::sceneScales),
                            engine::Setting("inventory", &DisplayStats::inventory));
