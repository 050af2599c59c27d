#pragma once
// The catch log on the boat: every fish that joins the catch is counted in the profile's catch
// log (BrawnManager::AddCaught, kept across launches), and the first fish of a kind ever caught
// is announced: `box` pops up with "New for the catch log" and the kind's name for
// `noticeSeconds`. The log itself is read by the menu's catch log panel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace deckhand {

class CatchLog : public engine::Component {
 public:
  engine::Handle<engine::GameObject> box;  // the announcement, hidden until a first catch
  engine::Handle<engine::Text> noticeText;
  float noticeSeconds = 2.5f;

  std::string lastNew;  // run-time: the kind last announced

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Announce(const std::string& fishName, const std::string& shownName);
  float shownFor_ = -1;
};

}  // namespace deckhand
