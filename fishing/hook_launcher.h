#pragma once
// The fishing station's launcher. Its state gates the boat: the player walks and uses the
// stations only while it is Idle.
#include <utility>

#include "engine/core/component.h"
#include "engine/core/setting_codecs.h"

namespace deckhand {

class HookLauncher : public engine::Component {
 public:
  enum class HookLauncherState { Inactive = 0, Idle = 1, Firing = 2, Retracting = 3 };

  HookLauncherState currentState = HookLauncherState::Inactive;

  void setLauncherState(HookLauncherState state) { currentState = state; }
  void enterIdleState() { currentState = HookLauncherState::Idle; }
};

}  // namespace deckhand

template <>
struct engine::EnumNames<deckhand::HookLauncher::HookLauncherState> {
  using S = deckhand::HookLauncher::HookLauncherState;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Inactive, "Inactive"}, {S::Idle, "Idle"}, {S::Firing, "Firing"}, {S::Retracting, "Retracting"}};
};
