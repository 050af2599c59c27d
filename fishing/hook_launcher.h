#pragma once
// The fishing station's launcher: a four-state machine (Inactive, Idle, Firing, Retracting).
// Firing spawns the equipped hook's template at the firing point and gives it the equipped
// rod's speeds and the hook's damage; the dive turns back when its time is used up or the catch
// is full, and ends when the hook is back at the firing point. Its state gates the boat: the
// player walks and uses the stations only while it is Idle.
//
// It signals up and knows nothing of who follows a dive: the camera listens to the enter and exit
// events below, the fishing overlay to the firing step and the end of Firing, the sounds to the
// enter events, and anyone may listen to stateChanged().
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/setting_codecs.h"
#include "engine/core/state_machine.h"
#include "engine/core/transform.h"

namespace deckhand {

class HookMovement;
class HookAttacking;
class HookTrailManager;

class HookLauncher : public engine::Component {
 public:
  enum class HookLauncherState { Inactive = 0, Idle = 1, Firing = 2, Retracting = 3 };

  HookLauncher();

  // Written only through setLauncherState (the machine keeps its state here).
  HookLauncherState currentState = HookLauncherState::Inactive;
  HookLauncherState launcherState() const { return currentState; }

  engine::Handle<engine::Transform> firingPoint;
  engine::Handle<engine::GameObject> currnetHook;
  engine::Handle<HookMovement> currentHookMovement;
  engine::Handle<HookAttacking> currentHookAttacking;
  engine::Handle<HookTrailManager> currentHookTrail;
  float currentDepth = 0;  // seconds since the hook was fired
  engine::Handle<engine::Transform> playerTransform;

  engine::Event<> enterIdleStateEvent;     // every entry into Idle (also a direct enterIdleState)
  engine::Event<> enterFiringStateEvent;   // every dive that starts, once its hook is out
  engine::Event<> enterRetractStateEvent;  // every entry into Retracting
  engine::Event<> firingStepEvent;         // every frame of Firing, after the dive time is counted
  engine::Event<> exitFiringStateEvent;    // every exit from Firing
  engine::Event<> exitRetractStateEvent;   // every exit from Retracting, once the hook is gone
  // Raised after each change of state (old, new), once the new state's enter action has run.
  engine::Event<HookLauncherState, HookLauncherState>& stateChanged() { return machine_.changed; }

  void Awake() override;
  void Update() override;

  // Exit action of the old state, then the enter action of the new one; setting the current
  // state again runs both again. A change asked for from an enter or exit action runs right
  // after the change under way.
  void setLauncherState(HookLauncherState newState);

  void enterIdleState();
  void enterFiringState();
  void enterRetractingState();
  void exitIdleState() {}
  void exitFiringState();
  void exitRetractingState();
  void IdleState() {}
  void FiringState();
  void RetractingState();

  // Takes the hook's three components and copies the equipped values into them; false (with
  // the error line) when one is missing.
  bool setCurrentHookProperties(engine::GameObject* hook);

 private:
  // The scene data and the equipped hook template the launcher cannot run without, reported in
  // the scene's first frame.
  void CheckSceneData();
  // Ends a dive whose hook could not be made whole (reporting `why` unless empty): no hook is
  // left and the launcher goes back to Idle.
  void AbortDive(const std::string& why);
  void ReportOnce(const std::string& line);

  std::string lastReport_;
  bool checked_ = false;
  engine::StateMachine<HookLauncherState> machine_{&currentState};
};

}  // namespace deckhand

template <>
struct engine::EnumNames<deckhand::HookLauncher::HookLauncherState> {
  using S = deckhand::HookLauncher::HookLauncherState;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Inactive, "Inactive"}, {S::Idle, "Idle"}, {S::Firing, "Firing"}, {S::Retracting, "Retracting"}};
};
