#pragma once
// The catch log, opened from the main menu: one row for each kind of fish in the sea, in
// `fish` order (record paths), from the profile's catch log (BrawnManager::CaughtCount). A kind
// caught shows its picture, name, depth, the most its scales are worth and how many were caught;
// one not yet caught shows its shadow, "???" and its depth only. `rows` are the row objects in the
// same order, each with the children "Icon" (Image), "Name" and "Info" (Text).
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "fishing/items.h"
#include "ui/base_panel.h"

namespace deckhand {

class CatchLogPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Text> summaryText;  // "3 of 6 kinds caught"
  std::vector<std::string> fish;
  std::vector<engine::Handle<engine::GameObject>> rows;

  std::int32_t kindsCaught = 0;  // run-time, readable by scripts

  void Init() override;

 private:
  void Fill();
};

// The most a fish of this kind can be worth: its scales' count times their worth (0 without a body).
std::int32_t BestValueOf(const FishItem& fish);

}  // namespace deckhand
