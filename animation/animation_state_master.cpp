/*
 * Chooses one animation state per frame from a priority stack and runs it. Awake sets up the
 * default handler, the condition table and the map of active states; after that each Update goes
 * through StateUpdate. Priority comes from the order of DefaultStateStack, while the state object
 * that runs is looked up by name in ActiveStates, so override handlers can swap the object behind
 * a name without changing the order. Triggers and the frame update both switch states through
 * SetCurrentState, which stops the old block before the new state begins.
 */
#include "animation/animation_state_master.h"

#include <set>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace deckhand {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Asked for every condition of every state each frame: a plain scan from both ends.
std::string_view Trim(std::string_view s) {
  size_t first = 0, end = s.size();
  while (first < end && IsBlank(s[first])) ++first;
  while (end > first && IsBlank(s[end - 1])) --end;
  // The view points into the caller's text and must not outlive it; text of blanks only gives an
  // empty view.
  return s.substr(first, end - first);
}

}  // namespace

void AnimationStateMaster::Awake() {
  CurrentState.reset();
  // Needed before any state begins, because Begin hands this handler to blocks that name none.
  defaultAnimationHandler_ = GetComponent<AnimationHandler>();
  PopulateConditions();
  SetDefaultActiveStates();
}

void AnimationStateMaster::PopulateConditions() {
  PopulateConditionDictionary();
  // IsConditionMet can run this again, so the old names are dropped first to avoid listing them
  // twice.
  conditionNames_.clear();
  if (Conditions) {
    for (auto& [name, fn] : *Conditions) conditionNames_.push_back(name);
  }
}

void AnimationStateMaster::SetDefaultActiveStates() {
  ActiveStates.clear();
  for (auto& state : DefaultStateStack) {
    // Stores the stack's own objects, not copies, so a refill also drops every override from the
    // map.
    if (state) ActiveStates[state->name] = state;
  }
}

void AnimationStateMaster::StateUpdate() {
  // Also protects the calls to back() here and in GetNextState, which need a stack that is not
  // empty.
  if (DefaultStateStack.empty()) return;
  std::shared_ptr<AnimationState> next = GetNextState();
  // Names are compared, not objects: when an override replaces the state behind the current name,
  // the old object runs on until the state is next started.
  if (next && (!CurrentState || next->name != CurrentState->name)) SetCurrentState(next->name);
  if (CurrentState) CurrentState->Tick();
  // A completed state whose condition still holds stays current, and its Tick does nothing. A
  // default state without a condition name restarts here, and its first block plays in the next
  // frame.
  if (CurrentState && CurrentState->IsComplete() && !IsConditionMet(CurrentState->playCondition)) {
    SetCurrentState(DefaultStateStack.back()->name);
  }
}

std::shared_ptr<AnimationState> AnimationStateMaster::GetNextState() {
  for (auto& entry : DefaultStateStack) {
    std::shared_ptr<AnimationState> state = GetState(entry->name);
    if (!state) continue;
    // The current state is returned without testing its condition, which keeps lower states out.
    // With Jump, Walk, Idle and Walk current, only Jump's condition is tested; Idle is not
    // reached.
    if ((CurrentState && state->name == CurrentState->name) || IsConditionMet(state->playCondition)) return state;
  }
  return GetState(DefaultStateStack.back()->name);
}

void AnimationStateMaster::SetCurrentState(std::string_view stateName) {
  // Comes before the lookup, so the old animation stops even when the new name is not found and no
  // state remains current.
  if (CurrentState && CurrentState->CurrentBlock()) CurrentState->CurrentBlock()->StopAnimation();
  CurrentState = GetState(stateName);
  if (CurrentState) CurrentState->Begin(*this);
}

std::shared_ptr<AnimationState> AnimationStateMaster::GetState(std::string_view stateName) {
  auto it = ActiveStates.find(stateName);
  if (it != ActiveStates.end()) return it->second;
  engine::Log::Error("Could not find " + std::string(stateName) + " animation state in active states.");
  // Refills the map for later calls; this call still returns null, even if the refill brought the
  // name back.
  SetDefaultActiveStates();
  return nullptr;
}

// Matches the exact name, so callers trim it first; the first of two equal names wins. The pointer
// leads into the table and may not survive a refill.
const AnimationStateMaster::Condition* AnimationStateMaster::GetCondition(std::string_view conditionName) const {
  if (!Conditions) return nullptr;
  for (auto& [name, fn] : *Conditions) {
    if (name == conditionName) return &fn;
  }
  return nullptr;
}

bool AnimationStateMaster::IsConditionMet(std::string_view conditionName) {
  std::string_view name = Trim(conditionName);
  if (name.empty()) return false;
  // A missing table or an empty function leads to one refill and a second try. A name absent from
  // an existing table fails at once, without a refill.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (Conditions) {
      const Condition* fn = GetCondition(name);
      if (!fn) {
        engine::Log::Error("Condition '" + std::string(name) + "' not found in condition list of " +
                           gameObject().name + "!");
        return false;
      }
      // Calling an empty std::function would throw, so it is tested first.
      if (*fn) return (*fn)();
    }
    if (attempt == 0) PopulateConditions();
  }
  return false;  // the table still holds no function under the name
}

bool AnimationStateMaster::IsConditionMet(const ConditionNameValuePair& pair) {
  // Without this test a blank name with value false would count as met, since the lookup gives
  // false and false == false.
  if (Trim(pair.name).empty()) return false;
  return IsConditionMet(pair.name) == pair.value;
}

int AnimationStateMaster::StackIndexOf(std::string_view stateName) const {
  for (size_t i = 0; i < DefaultStateStack.size(); ++i) {
    if (DefaultStateStack[i] && DefaultStateStack[i]->name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// With Jump 0, Walk 1, Idle 2 and Walk current, an unforced trigger of Idle is ignored (1 < 2),
// while Jump starts and Walk restarts. The play condition is not consulted. Force does not help a
// name that is not in the stack.
void AnimationStateMaster::TriggerAnimationState(const std::string& stateName, bool force) {
  int current = CurrentState ? StackIndexOf(CurrentState->name) : -1;
  int target = StackIndexOf(stateName);
  if (target < 0) {
    engine::Log::Error("Could not trigger animation '" + stateName +
                       "'! Animation could be missing from Animation State Master of " + gameObject().name + ".");
    return;
  }
  // Nothing current yet (before the first frame): there is no higher state to keep, so it starts.
  if (!force && current >= 0 && current < target) return;
  SetCurrentState(stateName);
}

void AnimationStateMaster::AssignOverrideHandler(AnimationStateOverrideHandler* overrideHandler,
                                                 const std::string& overrideKey) {
  if (!assigned_) assigned_.emplace();
  bool replaced = false;
  for (auto& [key, handler] : *assigned_) {
    if (key == overrideKey) {
      // A reused key keeps its place in the list, and with it its rank among the overrides, as
      // later handlers win.
      handler = overrideHandler;
      replaced = true;
      break;
    }
  }
  if (!replaced) assigned_->emplace_back(overrideKey, overrideHandler);
  std::vector<AnimationStateOverrideHandler*> handlers;
  for (auto& [key, handler] : *assigned_) handlers.push_back(handler.Get());
  ApplyAnimationStateOverrides(handlers);
}

void AnimationStateMaster::AssignOverrideHandler(AnimationStateOverrideHandler* overrideHandler) {
  if (overrideHandler) AssignOverrideHandler(overrideHandler, overrideHandler->Key);
}

void AnimationStateMaster::RemoveOverrideHandler(const std::string& overrideKey) {
  // The empty iterator only gives the expression a value when there is no list; the test below
  // checks assigned_ first and so does not compare it.
  auto found = assigned_ ? std::find_if(assigned_->begin(), assigned_->end(),
                                        [&](const auto& entry) { return entry.first == overrideKey; })
                         : AssignedHandlers::iterator{};
  if (!assigned_ || found == assigned_->end()) {
    engine::Log::Warning("Could not remove Override Handler " + overrideKey +
                         " as it does not exist in the assigned override handler list of the " + gameObject().name +
                         " Animation State Handler!");
    return;
  }
  assigned_->erase(found);
  std::vector<AnimationStateOverrideHandler*> handlers;
  for (auto& [key, handler] : *assigned_) handlers.push_back(handler.Get());
  // Everything is applied anew, so states of the removed handler give way to the defaults or to
  // another handler's states.
  ApplyAnimationStateOverrides(handlers);
}

void AnimationStateMaster::ApplyAnimationStateOverrides(const std::vector<AnimationStateOverrideHandler*>& handlers) {
  // Starting from the defaults undoes earlier overrides. The handlers follow in order: if two
  // replace Walk, the later one's counts, and once that is removed the earlier one's returns.
  OverrideAnimationActiveStates(DefaultStateStack);
  for (AnimationStateOverrideHandler* h : handlers) {
    if (h) OverrideAnimationActiveStates(h->StatesToOverride);  // a destroyed handler overrides nothing
  }
}

void AnimationStateMaster::OverrideAnimationActiveStates(const StateList& states) {
  for (const auto& s : states) {
    if (!s) continue;
    auto it = ActiveStates.find(s->name);
    if (it == ActiveStates.end()) {
      engine::Log::Error("Could not override " + s->name + " Animation State for '" + gameObject().name +
                         "' as the state does not exist in the Master Animation State Stack!");
      continue;
    }
    try {
      // A copy keeps the run's index and completion out of the source state. CopyOf throws before
      // the assignment, so on failure the previous state stays active.
      it->second = AnimationState::CopyOf(*s);
    } catch (const std::invalid_argument&) {
      engine::Log::Error("Could not apply '" + s->name + "'animation state to Animation State Master on " +
                         gameObject().name + "!");
    }
  }
}

engine::SettingInfo StateStackSetting() {
  engine::SettingInfo s = engine::Setting("DefaultStateStack", &AnimationStateMaster::DefaultStateStack);
  auto plain = s.read;
  s.read = [plain](engine::Component& c, const engine::Json& j, engine::LoadContext& ctx) {
    // The stack has to be read before its names can be compared. ActiveStates holds one state per
    // name, so a second one would displace the first.
    plain(c, j, ctx);
    std::set<std::string> seen;
    for (auto& state : static_cast<AnimationStateMaster&>(c).DefaultStateStack) {
      if (!seen.insert(state->name).second) ctx.Fail("a second state named '" + state->name + "'");
    }
  };
  return s;
}

engine::SettingInfo CurrentStateSetting() {
  engine::SettingInfo s;
  s.name = "CurrentState";
  s.kind = "the running state's name (set by the master, not by data)";
  s.read = [](engine::Component&, const engine::Json&, engine::LoadContext& ctx) {
    ctx.Fail("CurrentState is the running state, chosen by the master; it cannot be set in data");
  };
  s.write = [](const engine::Component& c) -> engine::Json {
    const AnimationState* state = static_cast<const AnimationStateMaster&>(c).GetCurrentState();
    // Null until a state has started, and again after a switch to a name that was not found.
    return state ? engine::Json(state->name) : engine::Json(nullptr);
  };
  s.number = [](const engine::Component&) -> std::optional<double> { return std::nullopt; };
  return s;
}

}  // namespace deckhand

using deckhand::AnimationStateOverrideHandler;
DECKHAND_REGISTER_COMPONENT(deckhand::AnimationStateMaster, engine::Component, deckhand::StateStackSetting(),
                            deckhand::CurrentStateSetting());
DECKHAND_REGISTER_COMPONENT(deckhand::AnimationStateOverrideHandler, engine::Component,
                            engine::Setting("Key", &AnimationStateOverrideHandler::Key),
                            engine::Setting("StatesToOverride", &AnimationStateOverrideHandler::StatesToOverride));
