#pragma once
// The first dive of a new profile cannot come back empty: `delaySeconds` into it a fish
// (`fishTemplate`, one that swims at the hook) appears `aheadDistance` ahead of the hook along
// its heading and meets it. Once a fish is caught the guide moves on; a first dive that still
// came back empty (the catch was full) tries again on the next dive.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace deckhand {

class HookLauncher;

class FirstDiveFish : public engine::Component {
 public:
  engine::Handle<HookLauncher> launcher;  // on this object unless set
  std::string fishTemplate;
  float delaySeconds = 1.2f;
  float aheadDistance = 3.5f;
  engine::Handle<engine::GameObject> fish;  // the fish of this dive, once out

  void Start() override;
  void Update() override;

 private:
  bool armed_ = false;  // a first dive is under way and its fish still to come
};

}  // namespace deckhand
