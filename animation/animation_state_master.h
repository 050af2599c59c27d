#pragma once
// AnimationStateMaster: the data-driven state machine that decides, every frame, which animation
// a character plays. Its DefaultStateStack is in priority order (first highest); the last state
// is the default it falls back to. Each frame:
//   1. the next state is the first of the stack that is current or whose play condition is met
//      (else the default); when its name differs from the current state's, it starts;
//   2. the current state ticks its blocks;
//   3. a completed state whose play condition is no longer met gives way to the default, which
//      restarts even when it is the current state (so the default loops by restarting).
// A state above the current one takes over as soon as its condition is met; states below never
// interrupt it.
//
// Conditions are named: a concrete master fills the table (PopulateConditionDictionary) with
// functions that read its character. Override handlers replace the states behind some names
// while they are assigned. TriggerAnimationState jumps to a state at once; before the first frame
// (no state current yet) a trigger starts its state, as there is nothing of higher priority to
// keep.
//
// Failures are logged and the master carries on (see the .cpp for each line).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "animation/animation_state.h"
#include "animation/animation_state_override_handler.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace deckhand {

class AnimationStateMaster : public engine::Component {
 public:
  using Condition = std::function<bool()>;
  // In the order the concrete master adds them.
  using ConditionTable = std::vector<std::pair<std::string, Condition>>;
  using AssignedHandlers = std::vector<std::pair<std::string, engine::Handle<AnimationStateOverrideHandler>>>;

  // Authored; state names are unique (a second one is a data fault).
  StateList DefaultStateStack;

  void Awake() override;
  void Update() override { StateUpdate(); }

  virtual void TriggerAnimationState(const std::string& stateName, bool force);
  void TriggerAnimationState(const std::string& stateName) { TriggerAnimationState(stateName, false); }

  void AssignOverrideHandler(AnimationStateOverrideHandler* overrideHandler, const std::string& overrideKey);
  void AssignOverrideHandler(AnimationStateOverrideHandler* overrideHandler);
  void RemoveOverrideHandler(const std::string& overrideKey);

  AnimationState* GetCurrentState() const { return CurrentState.get(); }
  // The active state of that name; none (with an error, and the overrides dropped) when missing.
  std::shared_ptr<AnimationState> GetState(std::string_view stateName);
  // The function stored under the name, or null.
  const Condition* GetCondition(std::string_view conditionName) const;
  bool IsConditionMet(std::string_view conditionName);
  bool IsConditionMet(const ConditionNameValuePair& pair);
  bool IsConditionMet(const std::optional<ConditionNameValuePair>& pair) { return pair && IsConditionMet(*pair); }

  const std::vector<std::string>& ConditionNames() const { return conditionNames_; }
  const std::optional<AssignedHandlers>& assignedOverrideHandlers() const { return assigned_; }
  AnimationHandler* defaultAnimationHandler() const { return defaultAnimationHandler_.Get(); }

 protected:
  virtual void PopulateConditionDictionary() = 0;

  void StateUpdate();
  std::shared_ptr<AnimationState> GetNextState();
  void SetCurrentState(std::string_view stateName);
  void PopulateConditions();
  void SetDefaultActiveStates();
  void ApplyAnimationStateOverrides(const std::vector<AnimationStateOverrideHandler*>& handlers);
  void OverrideAnimationActiveStates(const StateList& states);

  std::optional<ConditionTable> Conditions;

 private:
  int StackIndexOf(std::string_view stateName) const;

  std::map<std::string, std::shared_ptr<AnimationState>, std::less<>> ActiveStates;
  std::shared_ptr<AnimationState> CurrentState;
  std::vector<std::string> conditionNames_;
  std::optional<AssignedHandlers> assigned_;
  engine::Handle<AnimationHandler> defaultAnimationHandler_;
};

// The settings every master shares: the state stack, and the running state's name, read by the
// scenario runner and the dump (`expect PlayerAnimationStateMaster.CurrentState Walk`).
engine::SettingInfo StateStackSetting();
engine::SettingInfo CurrentStateSetting();

}  // namespace deckhand
