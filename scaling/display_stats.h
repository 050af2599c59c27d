#pragma once
// The fish table's own texts, written every frame: progress "{total}/{max}", the fish's name and
// hint in the game's language, and how many fish still wait in the catch (not counting the one
// on the table). Any text left unset is skipped. A fish whose scales need more than one stroke
// each says so on `strokesNote` (shown only then; `strokesLine` and `strokesLineChinese` with
// "{0}" for the number).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace deckhand {

class ScalingSceneManager;
class PlayerInventory;

class DisplayStats : public engine::Component {
 public:
  engine::Handle<ScalingSceneManager> sceneManager;
  engine::Handle<engine::Text> fishName;
  engine::Handle<engine::Text> fishSpecificHelpText;
  engine::Handle<engine::Text> sceneScales;
  engine::Handle<engine::Text> inventory;
  engine::Handle<PlayerInventory> playerInventory;
  engine::Handle<engine::Text> strokesNote;
  std::string strokesLine = "Each scale takes {0} strokes";
  std::string strokesLineChinese = "每片鳞要刮{0}下";

  void Start() override;
  void Update() override;

 private:
  void ShowStrokes(const ScalingSceneManager& manager);
  bool strokesShown_ = false;
};

}  // namespace deckhand
