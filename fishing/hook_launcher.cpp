/*
 * Runs a dive from firing to return, with the methods below as the enter, step and exit actions of
 * a state machine. Entering Firing builds the hook and fits it with the equipped values; Update
 * then ticks Firing until time or catch ends it, and Retracting until the hook is close enough.
 * The hook is moved by its own HookMovement: the launcher writes flags and speeds into its parts
 * and reads its position back. A dive that cannot be set up leaves through AbortDive.
 */
#include "fishing/hook_launcher.h"

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/object_builder.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "fishing/hook_attacking.h"
#include "fishing/hook_movement.h"
#include "fishing/hook_trail_manager.h"
#include "fishing/player_inventory.h"
#include "fishing/player_stats.h"

namespace deckhand {
namespace {

using State = HookLauncher::HookLauncherState;

// World units, measured in the xy plane; a hook at exactly this distance counts as back.
constexpr float kReturnDistance = 0.3f;

// Without an inventory the catch counts as not full, so the dive then ends by time.
bool CatchIsFull() {
  PlayerInventory* inventory = PlayerInventory::Instance();
  return inventory && inventory->isUnscaledFishFull();
}

}  // namespace

HookLauncher::HookLauncher() {
  machine_.Define(State::Idle, {[this] { enterIdleState(); }, [this] { IdleState(); }, [this] { exitIdleState(); }});
  machine_.Define(State::Firing,
                  {[this] { enterFiringState(); }, [this] { FiringState(); }, [this] { exitFiringState(); }});
  machine_.Define(State::Retracting, {[this] { enterRetractingState(); }, [this] { RetractingState(); },
                                      [this] { exitRetractingState(); }});
}

// Update does not leave Inactive by itself; the first working state has to be set through
// setLauncherState.
void HookLauncher::Awake() { machine_.Reset(State::Inactive); }

// Compares with the previous line alone, so two alternating messages are both logged each time. A
// dive that starts properly clears the memory, and the same problem is then reported afresh.
void HookLauncher::ReportOnce(const std::string& line) {
  if (line == lastReport_) return;
  lastReport_ = line;
  engine::Log::Error(line);
}

// Reports and changes no state: firing repeats the tests that matter, since the equipment can
// differ by then. The flag is set first so that the early returns below also count as checked.
void HookLauncher::CheckSceneData() {
  checked_ = true;
  const std::string& me = gameObject().name;
  if (!firingPoint) engine::Log::Error(me + ": HookLauncher.firingPoint is not set; the hook cannot be fired");
  if (!playerTransform)
    engine::Log::Error(me + ": HookLauncher.playerTransform is not set; the camera cannot return to the player");
  if (!PlayerInventory::Instance())
    engine::Log::Error(me + ": the scene has no PlayerInventory; nothing caught can be kept");
  PlayerStats* stats = PlayerStats::Instance();
  if (!stats || !stats->currentHook || !stats->currentRod) {
    engine::Log::Error(me + ": no hook or rod is equipped (PlayerStats); the hook cannot be fired");
    return;
  }
  const std::string& templatePath = stats->currentHook->projectileTemplate;
  if (templatePath.empty() || !engine::Resources::Exists(templatePath)) {
    ReportOnce(me + ": the equipped hook '" + stats->currentHook->DisplayName + "' has no hook template ('" +
               templatePath + "'); the hook cannot be fired");
    return;
  }
  // Built without waking it, only to see what it carries.
  try {
    engine::GameObject* probe = engine::ObjectBuilder::BuildTemplate(templatePath, nullptr);
    // The results are stored as bools because the component pointers would dangle once the probe
    // is destroyed on the next line.
    bool movement = probe->GetComponent<HookMovement>(), attacking = probe->GetComponent<HookAttacking>(),
         trail = probe->GetComponent<HookTrailManager>();
    engine::World::Instance().DestroyImmediate(probe);
    // Names the first missing part, in the same order and wording as setCurrentHookProperties, so
    // ReportOnce drops the repeat if the first dive fails for the same reason.
    if (!movement)
      ReportOnce(me + " could not find a HookMovement component in the current hook");
    else if (!attacking)
      ReportOnce(me + " could not find a HookAttacking component in the current hook");
    else if (!trail)
      ReportOnce(me + " could not find a HookTrail component in the current hook");
  } catch (const engine::DataError& e) {
    ReportOnce(me + ": the hook could not be made (" + e.what() + "); the hook cannot be fired");
  }
}

void HookLauncher::setLauncherState(HookLauncherState newState) { machine_.Set(newState); }

void HookLauncher::enterIdleState() { enterIdleStateEvent.Invoke(); }

// Called from within enterFiringState, so the change to Idle waits until the change to Firing is
// complete. Firing's exit action then runs too: listeners get exitFiringStateEvent for a dive
// whose enterFiringStateEvent was never raised. The handles are emptied first, so nobody woken by
// these events finds the abandoned hook.
void HookLauncher::AbortDive(const std::string& why) {
  if (!why.empty()) ReportOnce(why);
  if (engine::GameObject* hook = currnetHook.Get()) engine::World::Instance().Destroy(hook);
  currnetHook.Reset();
  currentHookMovement.Reset();
  currentHookAttacking.Reset();
  currentHookTrail.Reset();
  setLauncherState(State::Idle);
}

void HookLauncher::enterFiringState() {
  // One hook a dive: a hook still out from a dive that was cut short goes first.
  if (engine::GameObject* stale = currnetHook.Get()) engine::World::Instance().Destroy(stale);
  currnetHook.Reset();
  PlayerStats* stats = PlayerStats::Instance();
  if (!stats || !stats->currentHook || !stats->currentRod) {
    AbortDive(gameObject().name + ": no hook or rod is equipped (PlayerStats); the dive is called off");
    return;
  }
  engine::Transform* point = firingPoint.Get();
  if (!point) {
    AbortDive(gameObject().name + ": HookLauncher.firingPoint is not set; the dive is called off");
    return;
  }
  const std::string& templatePath = stats->currentHook->projectileTemplate;
  engine::GameObject* hook = nullptr;
  try {
    // Thrown inside the try so that an empty path ends in the same handler as a template that
    // fails to build.
    if (templatePath.empty())
      throw engine::DataError("the equipped hook '" + stats->currentHook->DisplayName +
                              "' names no projectileTemplate");
    hook = engine::Resources::Instantiate(templatePath);
  } catch (const engine::DataError& e) {
    AbortDive(gameObject().name + ": the hook could not be made (" + e.what() + "); the dive is called off");
    return;
  }
  hook->transform().SetPosition(point->position());
  // HookMovement flies along the down axis given by this rotation, so the firing point's angle
  // sets the first heading.
  hook->transform().SetLocalEulerAngles({0, 0, point->rotationZ()});
  // Stored before the parts are checked, because AbortDive finds the hook to destroy through this
  // handle.
  currnetHook = hook;
  if (!setCurrentHookProperties(hook)) {
    // The later steps of a dive drive all three parts; a partial hook would never come back.
    AbortDive("");
    return;
  }
  lastReport_.clear();
  currentDepth = 0;
  // Raised after the hook is fitted and the depth is zeroed, so listeners see the new dive and not
  // leftovers of the last one.
  enterFiringStateEvent.Invoke();
  engine::Log::Info("hook spawn");
  if (HookAttacking* attacking = currentHookAttacking.Get()) attacking->isRetracting = false;
}

bool HookLauncher::setCurrentHookProperties(engine::GameObject* hook) {
  currentHookMovement = hook->GetComponent<HookMovement>();
  currentHookAttacking = hook->GetComponent<HookAttacking>();
  currentHookTrail = hook->GetComponent<HookTrailManager>();
  const std::string& me = gameObject().name;
  if (!currentHookMovement) {
    ReportOnce(me + " could not find a HookMovement component in the current hook");
    return false;
  }
  if (!currentHookAttacking) {
    ReportOnce(me + " could not find a HookAttacking component in the current hook");
    return false;
  }
  if (!currentHookTrail) {
    ReportOnce(me + " could not find a HookTrail component in the current hook");
    return false;
  }
  // The caller must have checked that stats, hook and rod exist; they are used here without a
  // test. The values are copied once, so changing equipment during a dive leaves the speeds and
  // damage of the hook already out as they are.
  PlayerStats* stats = PlayerStats::Instance();
  currentHookMovement->moveSpeed = static_cast<float>(stats->currentRod->speed);
  currentHookMovement->retractionSpeed = static_cast<float>(stats->currentRod->retractionSpeed);
  currentHookAttacking->damage = stats->currentHook->damage;
  return true;
}

void HookLauncher::exitFiringState() { exitFiringStateEvent.Invoke(); }

// Each part is reached through its handle and skipped if it is gone, so the change of state
// completes even when the hook has vanished; RetractingState then ends the return.
void HookLauncher::enterRetractingState() {
  if (HookMovement* movement = currentHookMovement.Get()) {
    movement->isRetracting = true;
    movement->retractionPoint = firingPoint;
  }
  if (HookTrailManager* trail = currentHookTrail.Get()) trail->enableRetractionLine(firingPoint.Get());
  enterRetractStateEvent.Invoke();
  if (HookAttacking* attacking = currentHookAttacking.Get()) attacking->isRetracting = true;
}

// The hook is destroyed and its handle emptied before the event, so a listener that looks for
// currnetHook finds nothing.
void HookLauncher::exitRetractingState() {
  if (engine::GameObject* hook = currnetHook.Get()) engine::World::Instance().Destroy(hook);
  currnetHook.Reset();
  currentHookMovement.Reset();
  exitRetractStateEvent.Invoke();
}

void HookLauncher::FiringState() {
  currentDepth += engine::Time::deltaTime();
  firingStepEvent.Invoke();
  if (CatchIsFull()) {
    setLauncherState(State::Retracting);
    return;
  }
  PlayerStats* stats = PlayerStats::Instance();
  // Read anew each frame, unlike the copied speeds. If the rod is gone the limit is 0 and the dive
  // turns back at once.
  float maxDepth = stats && stats->currentRod ? static_cast<float>(stats->currentRod->maxDepthTime) : 0.0f;
  if (currentDepth >= maxDepth) setLauncherState(State::Retracting);
}

void HookLauncher::RetractingState() {
  engine::GameObject* hook = currnetHook.Get();
  engine::Transform* point = firingPoint.Get();
  // A hook that is gone (or a firing point that is) has nothing left to wait for.
  if (!hook || hook->isDestroyed() || !point) {
    setLauncherState(State::Idle);
    return;
  }
  // Depth along z is left out, so a hook drawn on another layer still arrives. An offset of (0.1,
  // 0.2) is about 0.22 long and ends the dive; (0.3, 0.2) is about 0.36 and does not.
  engine::Vec2 offset = hook->transform().position().xy() - point->position().xy();
  if (offset.Length() <= kReturnDistance) setLauncherState(State::Idle);
}

void HookLauncher::Update() {
  // After every Start of the scene, so the equipment is in place.
  if (!checked_) CheckSceneData();
  // Two separate tests, not an else: when the Firing tick turns the hook back, the second test
  // sees Retracting in the same frame, and a hook still beside the firing point ends its dive
  // there.
  if (machine_.Is(State::Firing)) machine_.Tick();
  if (machine_.Is(State::Retracting)) machine_.Tick();
}

}  // namespace deckhand

using deckhand::HookLauncher;
DECKHAND_REGISTER_COMPONENT(deckhand::HookLauncher, engine::Component,
                            engine::Setting("launcherState", &HookLauncher::currentState)
                                .Note("written only through setLauncherState")
                                .ReadOnly(),
                            engine::Setting("firingPoint", &HookLauncher::firingPoint)
                                .Note("where the hook is spawned and comes back to"),
                            engine::Setting("currnetHook", &HookLauncher::currnetHook)
                                .Note("the hook of the current dive")
                                .ReadOnly(),
                            engine::Setting("currentDepth", &HookLauncher::currentDepth)
                                .Note("seconds since the hook was fired")
                                .ReadOnly(),
                            engine::Setting("playerTransform", &HookLauncher::playerTransform)
                                .Note("what the camera follows in Idle"));
