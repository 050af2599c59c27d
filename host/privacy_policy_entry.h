#pragma once
// The privacy step's entry points that the host can trigger ("callSHowPP"): a component of the
// current scene deriving from this. The default bodies load through HostSceneLoader, so that a
// scene this build lacks is refused with a log line.
namespace deckhand {

class PrivacyPolicyEntry {
 public:
  virtual ~PrivacyPolicyEntry() = default;
  // Enter the game: the scene of build index 1.
  virtual void openGame();
  // The privacy scene "QPrivacyPolicy".
  virtual void showPPScene();

  // The first active, enabled one in the scene, or null.
  static PrivacyPolicyEntry* Find();
};

}  // namespace deckhand
