#pragma once
// The privacy step's plain entry points, for a scene that needs no consent of its own: on start
// it enters the game (build index 1); the host's "callSHowPP" reaches it like any entry.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "host/privacy_policy_entry.h"

namespace deckhand {

class QPrivacyPolicy : public engine::Component, public PrivacyPolicyEntry {
 public:
  engine::Handle<engine::GameObject> view;

  void Start() override;
  void showPP();
  void onExit();
  void onEnter();
};

}  // namespace deckhand
