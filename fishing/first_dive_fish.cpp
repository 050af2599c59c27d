/*
 * Puts one fish in the hook's path during a dive made while the guide stands at its FirstDive
 * step. The launcher's firing event arms it, Update waits for the delay, then disarms and places
 * the fish, and the landing event disarms again and removes a fish still left. A catch, reported
 * by the player inventory, completes the step, after which later dives no longer arm it.
 */
#include "fishing/first_dive_fish.h"

#include <cmath>

#include "core/first_minute.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/resource_rules.h"
#include "engine/core/world.h"
#include "fishing/homing_fish.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_inventory.h"

namespace deckhand {

void FirstDiveFish::Start() {
  if (!launcher.Get()) launcher = gameObject().GetComponent<HookLauncher>();
  HookLauncher* l = launcher.Get();
  if (!l) {
    engine::Log::Error(gameObject().name + ": FirstDiveFish has no HookLauncher");
    return;
  }
  // The step is asked again at each firing, so a dive that caught nothing arms the next one as
  // well.
  l->enterFiringStateEvent.Connect(*this, [this] { armed_ = first_minute::IsAt(FirstMinuteStep::FirstDive); });
  l->exitRetractStateEvent.Connect(*this, [this] {
    armed_ = false;
    if (engine::GameObject* f = fish.Get()) engine::World::Instance().Destroy(f);
    fish.Reset();
  });
  // A caught fish of whatever origin completes the step, not just the one placed here.
  PlayerInventory::fishCaught.Connect(*this, [] {
    if (first_minute::IsAt(FirstMinuteStep::FirstDive)) first_minute::Done(FirstMinuteStep::FirstDive);
  });
}

void FirstDiveFish::Update() {
  HookLauncher* l = launcher.Get();
  if (!armed_ || !l || l->launcherState() != HookLauncher::HookLauncherState::Firing) return;
  if (l->currentDepth < delaySeconds) return;
  engine::GameObject* hook = l->currnetHook.Get();
  if (!hook) return;
  // Disarmed before the fish is made, so a dive gets one attempt even when nothing comes of it. A
  // missing hook returns earlier and leaves it armed for the next frame.
  armed_ = false;
  engine::Transform& h = hook->transform();
  float a = h.rotationZ() * engine::kDegToRad;
  // Rotation 0 gives (0, -1) and rotation 90 gives (1, 0). With aheadDistance 3.5, an unrotated
  // hook at (2, -10) gets its fish at (2, -13.5).
  engine::Vec2 down{std::sin(a), -std::cos(a)};  // the hook dives along its down axis
  engine::Vec3 from = h.position();
  engine::GameObject* made = engine::Resources::Instantiate(fishTemplate);
  if (!made) return;
  made->transform().SetPosition({from.x + down.x * aheadDistance, from.y + down.y * aheadDistance, 0});
  fish = made;
  if (HomingFish* homing = made->GetComponent<HomingFish>()) homing->target = &h;
  engine::Log::Info("First dive: a fish swims at the hook");
}

}  // namespace deckhand

using deckhand::FirstDiveFish;
DECKHAND_REGISTER_COMPONENT(deckhand::FirstDiveFish, engine::Component,
                            engine::Setting("launcher", &FirstDiveFish::launcher).Note("the launcher whose first dive it helps"),
                            engine::Setting("fishTemplate", &FirstDiveFish::fishTemplate)
                                .Note("template of the fish that swims at the hook")
                                .Check(engine::ExistingTemplate())
                                .Required(),
                            engine::Setting("delaySeconds", &FirstDiveFish::delaySeconds)
                                .Note("seconds into the dive before the fish appears, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("aheadDistance", &FirstDiveFish::aheadDistance)
                                .Note("units ahead of the hook where it appears, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("fish", &FirstDiveFish::fish).Note("the fish of this dive").ReadOnly());
