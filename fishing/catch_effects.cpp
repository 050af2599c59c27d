/*
 * Dresses a dive with splashes, pops and a line of caught fish behind the hook. Start connects to
 * two launcher events and to the strike event shared by all fish; the handlers build their
 * pictures through Spawn, which first asks Reuse for a finished burst. Hanging fish take another
 * path: OnStruck passes a catch to Hang, LateUpdate places the line from the hook and trailAngle_,
 * and ClearHanging destroys it. The handlers read the launcher from subscribedTo_, so setting
 * hookLauncher after Start changes nothing here.
 */
#include "fishing/catch_effects.h"

#include <cmath>

#include "engine/core/data_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "fishing/angle_math.h"
#include "fishing/hook_launcher.h"
#include "fishing/hook_movement.h"
#include "fishing/sprite_burst.h"

namespace deckhand {

// Without a launcher only the splashes and the hanging fish drop out: the strike event is
// connected either way, so the hit and catch pops still show.
void CatchEffects::Start() {
  if (!hookLauncher) {
    engine::Transform* parent = transform().parent();
    hookLauncher = parent ? parent->gameObject().GetComponentInChildren<HookLauncher>() : nullptr;
  }
  if (HookLauncher* launcher = hookLauncher.Get()) {
    launcher->enterFiringStateEvent.Connect(this, &CatchEffects::OnFired);
    launcher->exitRetractStateEvent.Connect(this, &CatchEffects::OnLanded);
    subscribedTo_ = hookLauncher;
  } else {
    engine::Log::Warning(gameObject().name + ": CatchEffects found no HookLauncher; dives show no splash");
  }
  FishHealth::struck.Connect(this, &CatchEffects::OnStruck);
}

void CatchEffects::OnDestroy() {
  ClearHanging();
  // Bursts put away for reuse would otherwise stay, hidden, until their scene goes.
  for (Kept& k : kept_) {
    if (SpriteBurst* burst = k.burst.Get()) burst->reuse = false;
    // Destroys hidden bursts only; one still showing is left in the scene with its reuse flag
    // cleared.
    if (engine::GameObject* g = k.object.Get(); g && !g->activeSelf()) engine::World::Instance().Destroy(g);
  }
  kept_.clear();
}

// Entries match by the address of the setting, not by its text, so two settings naming the same
// template keep separate bursts. An active object counts as still showing and is passed over; when
// none is free, the null result makes Spawn build a new one.
engine::GameObject* CatchEffects::Reuse(const std::string& templatePath) {
  for (Kept& k : kept_) {
    engine::GameObject* g = k.object.Get();
    SpriteBurst* burst = k.burst.Get();
    if (k.templatePath != &templatePath || !g || !burst || g->activeSelf()) continue;
    burst->Restart();
    g->SetActive(true);
    return g;
  }
  return nullptr;
}

engine::GameObject* CatchEffects::Spawn(const std::string& templatePath, engine::Vec2 at) {
  if (templatePath.empty()) return nullptr;
  try {
    engine::GameObject* effect = Reuse(templatePath);
    if (!effect) {
      effect = engine::Resources::Instantiate(templatePath);
      // Only the settings' own bursts come back: the hanging fish are not bursts.
      bool ownSetting = &templatePath == &waterSplash || &templatePath == &hitPop || &templatePath == &catchPop;
      SpriteBurst* burst = effect->GetComponent<SpriteBurst>();
      if (ownSetting && burst) {
        // Entries whose object or burst is gone are dropped before a new one is added, so dead
        // handles do not pile up.
        std::erase_if(kept_, [](const Kept& k) { return !k.object || !k.burst; });
        burst->reuse = true;
        kept_.push_back({&templatePath, effect, burst});
      }
    }
    effect->transform().SetPosition(engine::Vec3{at.x, at.y, 0});
    return effect;
  } catch (const engine::DataError& e) {
    engine::Log::Error(gameObject().name + ": the effect '" + templatePath + "' could not be made (" + e.what() +
                       ")");
    return nullptr;
  }
}

void CatchEffects::OnFired() {
  HookLauncher* launcher = subscribedTo_.Get();
  engine::GameObject* hook = launcher ? launcher->currnetHook.Get() : nullptr;
  ClearHanging();
  if (hook) Spawn(waterSplash, {hook->transform().position().x, waterlineY});
}

void CatchEffects::OnLanded() {
  HookLauncher* launcher = subscribedTo_.Get();
  engine::Transform* point = launcher ? launcher->firingPoint.Get() : nullptr;
  if (point) Spawn(waterSplash, {point->position().x, waterlineY});
  ClearHanging();
}

void CatchEffects::OnStruck(FishHealth& fish, FishHealth::Strike strike) {
  engine::Vec2 at = fish.transform().position().xy();
  if (strike == FishHealth::Strike::Hit) {
    Spawn(hitPop, at);
    engine::SpriteRenderer* sprite = fish.spriteRenderer.Get();
    if (sprite && hitPunch > 0) {
      engine::Transform* t = &sprite->transform();
      engine::Vec3 base = t->localScale();
      // The swell is a share of the sprite's local scale at this moment: with hitPunch 0.3, a
      // scale of 2 gives an amount of 0.6. The lambdas hold a raw transform pointer, hence
      // t->Alive() as the last argument.
      engine::Punch([t] { return t->localScale(); }, [t](engine::Vec3 s) { t->SetLocalScale(s); }, base * hitPunch,
                    hitPunchSeconds, 6, 0.6f, t->Alive());
    }
    return;
  }
  // A Lost fish ends here without a pop, as nothing joined the catch.
  if (strike != FishHealth::Strike::Caught) return;
  Spawn(catchPop, at);
  if (fish.FishItem) Hang(*fish.FishItem);
}

// Past maxHanging a further catch is just not drawn; the fish itself has already joined the catch.
// Spawn does not keep this template for reuse, so ClearHanging destroys these objects rather than
// putting them away.
void CatchEffects::Hang(const FishItem& kind) {
  HookLauncher* launcher = subscribedTo_.Get();
  engine::GameObject* hook = launcher ? launcher->currnetHook.Get() : nullptr;
  if (!hook || hangingFish.empty() || static_cast<std::int32_t>(hanging_.size()) >= maxHanging) return;
  engine::GameObject* fish = Spawn(hangingFish, hook->transform().position().xy());
  if (!fish) return;
  // Only the first fish sets the angle, opposite to the hook's motion, so the line does not start
  // by swinging round from an earlier dive's angle. Motion (0, -1) gives atan2(1, 0), or 90
  // degrees: the fish hangs above a diving hook. A hook at rest gets 90 too.
  if (hanging_.empty()) {
    HookMovement* movement = launcher->currentHookMovement.Get();
    engine::Vec2 motion = movement ? movement->moveDirection : engine::Vec2{};
    trailAngle_ = motion.Length() > 1e-4f ? std::atan2(-motion.y, -motion.x) * kRadToDeg : 90.0f;
  }
  if (auto* sprite = fish->GetComponentInChildren<engine::SpriteRenderer>()) sprite->sprite = kind.sprite;
  hanging_.push_back(fish);
  hangingCount = static_cast<std::int32_t>(hanging_.size());
}

void CatchEffects::ClearHanging() {
  for (auto& fish : hanging_) {
    if (engine::GameObject* g = fish.Get()) engine::World::Instance().Destroy(g);
  }
  hanging_.clear();
  hangingCount = 0;
}

void CatchEffects::LateUpdate() {
  if (hanging_.empty()) return;
  HookLauncher* launcher = subscribedTo_.Get();
  engine::GameObject* hook = launcher ? launcher->currnetHook.Get() : nullptr;
  // A hook that went without landing (a dive called off) takes its catch display with it.
  if (!hook || hook->isDestroyed()) {
    ClearHanging();
    return;
  }
  float dt = engine::Time::deltaTime();
  swingClock_ += swingSpeed * dt;
  if (HookMovement* movement = launcher->currentHookMovement.Get()) {
    engine::Vec2 motion = movement->moveDirection;
    // A motion this short has no usable direction, so the line keeps its last angle.
    if (motion.Length() > 1e-4f) {
      float target = std::atan2(-motion.y, -motion.x) * kRadToDeg;
      // At 540 degrees a second and a frame of 1/60 s the line turns at most 9 degrees, so a hook
      // that reverses has its fish behind it again after about a third of a second.
      trailAngle_ = MoveTowardsAngle(trailAngle_, target, trailTurnSpeed * dt);
    }
  }
  engine::Vec2 back{std::cos(trailAngle_ / kRadToDeg), std::sin(trailAngle_ / kRadToDeg)};
  engine::Vec2 from = hook->transform().position().xy();
  for (std::size_t i = 0; i < hanging_.size(); ++i) {
    engine::GameObject* fish = hanging_[i].Get();
    if (!fish) continue;
    // With gap 0.4 and spacing 0.45 the third fish, i = 2, hangs 0.4 + 0.9 = 1.3 units from the
    // hook. A fish that is gone leaves its place empty, since the others keep their index.
    engine::Vec2 at = from + back * (hangingGap + hangingSpacing * static_cast<float>(i));
    fish->transform().SetPosition(engine::Vec3{at.x, at.y, 0});
    // Nose to the hook, swaying a little, each fish a beat after the one before.
    float sway = swingDegrees * std::sin(swingClock_ + static_cast<float>(i) * 1.3f);
    // The half turn points the picture's +x side back at the hook: at a trail angle of 90 the fish
    // is turned to 270, facing down.
    fish->transform().SetLocalEulerAngles({0, 0, trailAngle_ + 180 + sway});
  }
}

}  // namespace deckhand

using deckhand::CatchEffects;
// trailTurnSpeed has to be above 0 because MoveTowardsAngle with a step of 0 returns the angle it
// was given, and the line would stay where the first fish set it.
DECKHAND_REGISTER_COMPONENT(
    deckhand::CatchEffects, engine::Component,
    engine::Setting("hookLauncher", &CatchEffects::hookLauncher)
        .Note("the launcher whose dives it dresses; found under this object's parent when not set"),
    engine::Setting("waterSplash", &CatchEffects::waterSplash)
        .Note("template shown at the waterline as the hook goes in and comes out; empty for none"),
    engine::Setting("hitPop", &CatchEffects::hitPop).Note("template shown where a fish is hit; empty for none"),
    engine::Setting("catchPop", &CatchEffects::catchPop).Note("template shown where a fish is caught; empty for none"),
    engine::Setting("hangingFish", &CatchEffects::hangingFish)
        .Note("template of a caught fish on the hook (its sprite gets the fish's picture); empty for none"),
    engine::Setting("waterlineY", &CatchEffects::waterlineY).Note("world y of the water's surface"),
    engine::Setting("hangingGap", &CatchEffects::hangingGap)
        .Note("units from the hook to the first hanging fish, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("hangingSpacing", &CatchEffects::hangingSpacing)
        .Note("units between two hanging fish, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("swingDegrees", &CatchEffects::swingDegrees).Note("sway of a hanging fish either way, degrees"),
    engine::Setting("swingSpeed", &CatchEffects::swingSpeed).Note("radians a second of the sway"),
    engine::Setting("trailTurnSpeed", &CatchEffects::trailTurnSpeed)
        .Note("degrees a second the hanging fish swing round behind the hook, above 0")
        .Check(engine::Above(0)),
    engine::Setting("hitPunch", &CatchEffects::hitPunch)
        .Note("share of its size a hit fish's sprite swells by, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("hitPunchSeconds", &CatchEffects::hitPunchSeconds)
        .Note("seconds of that swell, above 0")
        .Check(engine::Above(0)),
    engine::Setting("maxHanging", &CatchEffects::maxHanging)
        .Note("most fish shown on the hook, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("hangingCount", &CatchEffects::hangingCount).Note("fish on the hook now").ReadOnly());
