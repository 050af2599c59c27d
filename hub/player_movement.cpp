/*
 * Each frame turns the intents held on the boat control first into a walking step, then into the
 * use of a station. The station comes from the zone names kept by the zone handler, and one of
 * three methods starts the dive, opens the scaling scene or feeds the customer, each testing the
 * inventory first. Both steps do nothing unless the launcher found in Awake is Idle. Refusals
 * share one flag, which is cleared when the action is released.
 */
#include "hub/player_movement.h"

#include "core/boat_control.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "feeding/customer_manager.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_inventory.h"
#include "host/ad_show.h"
#include "hub/interations_handler.h"

namespace deckhand {
namespace {
using State = HookLauncher::HookLauncherState;
}

// The zone handler is searched below this object and the launcher below its parent, so the
// deckhand has to be a child of the boat. Without a launcher neither walking nor stations work;
// without a handler only the stations stop.
void PlayerMovement::Awake() {
  interactionsHandler = gameObject().GetComponentInChildren<InterationsHandler>(true);
  customerManager = CustomerManager::Instance();
  engine::Transform* boat = transform().parent();
  // The member has the same name as its class, so inside these methods the type is written with
  // its namespace.
  HookLauncher = boat ? boat->gameObject().GetComponentInChildren<deckhand::HookLauncher>(true) : nullptr;
  if (!HookLauncher)
    engine::Log::Error(gameObject().name + ": PlayerMovement finds no HookLauncher on its boat; it cannot walk");
  if (!interactionsHandler)
    engine::Log::Error(gameObject().name +
                       ": PlayerMovement has no InterationsHandler below it; no station can be used");
}

void PlayerMovement::Update() {
  const BoatControl& control = BoatControl::Instance();
  // Runs before StationStep, so that a new press after a release can give its notice again.
  if (!control.ActionHeld()) noticeGiven_ = false;
  WalkingStep(control);
  StationStep(control);
}

void PlayerMovement::manageWalkSound() {
  walkTimer -= engine::Time::deltaTime();
  // Counts down only while walking; standing keeps the remaining time. At 0.5 it restarts about
  // every half second of walking.
  if (walkTimer <= 0) walkTimer = walkIntervalSpeed;
}

void PlayerMovement::WalkingStep(const BoatControl& control) {
  deckhand::HookLauncher* launcher = HookLauncher.Get();
  if (!launcher || launcher->launcherState() != State::Idle) return;
  engine::Vec3 position = transform().position();
  float x = position.x;
  Heading heading = control.LeftWins();
  if (heading == Heading::Left) {
    manageWalkSound();
    x -= playerSpeed * engine::Time::deltaTime();
    WalkDirection = 1;
  } else if (heading == Heading::Right) {
    manageWalkSound();
    x += playerSpeed * engine::Time::deltaTime();
    WalkDirection = -1;
  } else {
    WalkDirection = 0;
  }
  // At speed 4 a frame of 0.02 seconds moves 0.08: going right from 9.95 gives 10.03, which the
  // default bound holds at 10.
  position.x = engine::Clamp(x, leftBound, rightBound);
  transform().SetPosition(position);
}

void PlayerMovement::StationStep(const BoatControl& control) {
  deckhand::HookLauncher* launcher = HookLauncher.Get();
  // This tests a held action, not a press, so the station methods can be called on every frame of
  // a hold.
  if (!control.ActionHeld() || !launcher || launcher->launcherState() != State::Idle) return;
  InterationsHandler* zones = interactionsHandler.Get();
  if (!zones) return;
  // A station with nothing to do is not the last interaction, but the deckhand still stands at it.
  const std::string& zone = zones->lastInteraction.empty() ? zones->standingZone : zones->lastInteraction;
  if (zone == InterationsHandler::kFishingZone)
    BeginFishing();
  else if (zone == InterationsHandler::kScalingZone)
    BeginScaling();
  else if (zone == InterationsHandler::kFeedingZone)
    BeginFeeding();
}

void PlayerMovement::Refuse(const char* log, const char* ch, const char* en) {
  // Only the first refusal of a hold logs and shows the alert. The flag is shared by the three
  // stations, so walking to another one with the action still held gives no second notice.
  if (noticeGiven_) return;
  noticeGiven_ = true;
  engine::Log::Info(log);
  AdShow::AdAlert(ch, en);
}

void PlayerMovement::BeginFishing() {
  PlayerInventory* inventory = PlayerInventory::Instance();
  // StationStep also passes on a zone that is not usable, so the room is tested again here.
  // Without an inventory the test is skipped and the hook is launched.
  if (inventory && inventory->isUnscaledFishFull()) {
    Refuse("The catch is full: the hook stays on the boat until some fish are scaled",
           "鱼篓满了，先去刮鳞吧！", "Your catch is full: scale some fish first!");
    return;
  }
  // Once the launcher has left Idle, StationStep returns early, so holding the action does not
  // fire again during the dive.
  if (deckhand::HookLauncher* launcher = HookLauncher.Get()) launcher->setLauncherState(State::Firing);
}

// The table does not open without a fish to scale, nor while the scaled catch is full: a fish
// finished there would have nowhere to go.
void PlayerMovement::BeginScaling() {
  PlayerInventory* inventory = PlayerInventory::Instance();
  if (inventory && inventory->GetUnscaledFishList().empty()) {
    Refuse("No fish to scale: the fish table stays closed", "还没有鱼可以刮鳞，先去钓鱼吧！",
           "No fish to scale: go fishing first!");
    return;
  }
  // Tested second: with no fish to scale and a full scaled catch, the player is told to go
  // fishing.
  if (inventory && inventory->isScaledFishFull()) {
    Refuse("The scaled catch is full: the fish table stays closed until the customers are fed",
           "鱼篓里刮好的鱼已经满了，先去喂饱顾客吧！", "Your scaled fish are piling up: feed the customers first!");
    return;
  }
  engine::SceneManager::LoadScene("LoadFishScene");
}

void PlayerMovement::BeginFeeding() {
  // The customer still eating the last fish is no reason for a notice.
  PlayerInventory* inventory = PlayerInventory::Instance();
  CustomerManager* queue = CustomerManager::Instance();
  // An empty scaled catch is refused only when no customer is eating; while one is, the event and
  // the feed call below still run.
  if (inventory && inventory->GetScaledFishList().empty() && !(queue && queue->isFeeding)) {
    Refuse("No scaled fish to feed: the customers wait", "还没有刮好鳞的鱼，先去刮鳞吧！",
           "No scaled fish to feed: scale some fish first!");
    return;
  }
  FeedingCustomer.Invoke();
  if (queue) {
    customerManager = queue;
    queue->FeedCurrentCustomer();
  }
}

}  // namespace deckhand

using deckhand::PlayerMovement;
// The footstep interval must stay above 0, or the countdown would expire on every walking frame.
DECKHAND_REGISTER_COMPONENT(deckhand::PlayerMovement, engine::Component,
                            engine::Setting("playerSpeed", &PlayerMovement::playerSpeed)
                                .Note("walking speed, world units per second, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("interactionsHandler", &PlayerMovement::interactionsHandler)
                                .Note("found among this object's children")
                                .ReadOnly(),
                            engine::Setting("leftBound", &PlayerMovement::leftBound)
                                .Note("smallest x the deckhand stands at, world units"),
                            engine::Setting("rightBound", &PlayerMovement::rightBound)
                                .Note("largest x the deckhand stands at, world units"),
                            engine::Setting("WalkDirection", &PlayerMovement::WalkDirection)
                                .Note("1 walking left, -1 walking right, 0 standing")
                                .ReadOnly(),
                            engine::Setting("HookLauncher", &PlayerMovement::HookLauncher)
                                .Note("found among the boat's children")
                                .ReadOnly(),
                            engine::Setting("walkIntervalSpeed", &PlayerMovement::walkIntervalSpeed)
                                .Note("seconds between two footsteps, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("walkTimer", &PlayerMovement::walkTimer)
                                .Note("footstep countdown, seconds")
                                .ReadOnly(),
                            engine::Setting("customerManager", &PlayerMovement::customerManager)
                                .Note("the run's customer queue, found at each use of the feeding station")
                                .ReadOnly());
