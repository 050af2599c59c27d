#pragma once
// The privacy step of the first scene. On the first run the consent view (`ppView`) asks the
// player to accept the privacy policy; once "Agreed" is stored under "Agree to the privacy
// policy" it is never asked again. Every run then shows the health advice (`hdView`) for 1.5 s,
// with the age badge and the software-registration lines of the channel record when it comes in
// time, and moves on to the scene of build index 1.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "host/channel_obj.h"
#include "host/privacy_policy_entry.h"

namespace deckhand {

class QPP : public engine::Component, public PrivacyPolicyEntry {
 public:
  static constexpr const char* kAgreeKey = "Agree to the privacy policy";
  static constexpr const char* kAgreed = "Agreed";
  static constexpr float kHealthAdviceSeconds = 1.5f;

  engine::Handle<engine::GameObject> ppView;   // the consent view
  engine::Handle<engine::GameObject> hdView;   // the health-advice view
  engine::Handle<engine::GameObject> AGE;      // the age badge (an object with an image)
  engine::Handle<engine::Text> SCI_author;     // the registration holder line
  engine::Handle<engine::Text> SCI_number;     // the registration number line
  std::vector<engine::Sprite> AGEImgArr;       // badge of rating n at entry n - 1
  // The consent view's buttons: read the policy, leave, accept.
  engine::Handle<engine::GameObject> policyButton;
  engine::Handle<engine::GameObject> leaveButton;
  engine::Handle<engine::GameObject> agreeButton;

  void Awake() override;
  void Start() override;

  // Sends "onEnterGame" and shows the health advice (also the host's "jump").
  void openGame() override;
  void showPP();
  void onExit();
  void onEnter();
  void showHealthAdvice();
  void JumpGameScene();
  // Fills the health advice from a channel record.
  void ApplyChannel(const ChannelObj& channel);

 private:
  bool opened_ = false;  // the step moves on once, however often accept or "jump" come
};

}  // namespace deckhand
