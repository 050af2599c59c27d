/*
 * Polls the fish table's manager and the player's inventory each frame and copies their numbers
 * and names into text elements. Start looks both up once; Update skips whichever is missing, so
 * its texts keep what they last held. The strokes note is the exception to the polling: it is
 * filled in once, on the first Update that finds both a manager and a note.
 */
#include "scaling/display_stats.h"

#include "core/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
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

// Latches through strokesShown_, which is set only when a note exists, so later changes of
// language or durability do not reach the note.
void DisplayStats::ShowStrokes(const ScalingSceneManager& manager) {
  engine::Text* note = strokesNote.Get();
  if (!note) return;
  strokesShown_ = true;
  std::int32_t strokes = manager.GetFishScaleDurability();
  // One stroke for the usual knife: the worn look of each scale shows the strokes to come.
  bool shown = strokes > 1;
  note->gameObject().SetActive(shown);
  // A parent that carries an Image is treated as the note's backing and switched with it; any
  // other parent is left alone.
  if (engine::GameObject* parent = note->transform().parent() ? &note->transform().parent()->gameObject() : nullptr) {
    if (parent->GetComponent<engine::Image>()) parent->SetActive(shown);
  }
  if (!shown) return;
  std::string line = LanguageManager::mLanguage == Language::Chinese ? strokesLineChinese : strokesLine;
  // Replaces the first mark only, 3 being its length: with 2 strokes the default line reads "Each
  // scale takes 2 strokes".
  if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(strokes));
  note->text = line;
}

void DisplayStats::Update() {
  if (const ScalingSceneManager* manager = sceneManager.Get()) {
    // The maximum is worth, not a count: 12 scales at a scaleValue of 2 show as "0/24" at the
    // start.
    Write(sceneScales, std::to_string(manager->totalValue) + "/" + std::to_string(manager->GetNumOfScales()));
    Write(fishSpecificHelpText, manager->GetHelpText());
    Write(fishName, manager->GetFishName());
    if (!strokesShown_) ShowStrokes(*manager);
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
                            engine::Setting("inventory", &DisplayStats::inventory),
                            engine::Setting("strokesNote", &DisplayStats::strokesNote)
                                .Note("says how many strokes each scale takes, when more than one"),
                            engine::Setting("strokesLine", &DisplayStats::strokesLine).Note("its line, {0} the strokes"),
                            engine::Setting("strokesLineChinese", &DisplayStats::strokesLineChinese)
                                .Note("the same in Chinese"));
