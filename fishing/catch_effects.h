#pragma once
// What a dive looks like beyond the hook itself: a splash at the waterline where the hook goes
// in (when the launcher fires) and where it comes out (when it lands back at the firing point),
// a pop and a punch of the fish's sprite where a fish is hit, a bigger pop where one is caught,
// and every fish caught on this dive hanging on the hook, trailing behind it, until the catch
// lands. The pictures are templates (their look and timing are data, see SpriteBurst); a
// template left empty shows nothing. It listens to the launcher under its own parent (or the one
// set) and to every fish's strikes; it draws no random numbers, so the game plays the same with
// or without it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "fishing/fish_health.h"

namespace deckhand {

class HookLauncher;
class SpriteBurst;

class CatchEffects : public engine::Component {
 public:
  engine::Handle<HookLauncher> hookLauncher;  // found on start under this object's parent when not set
  std::string waterSplash;  // template at the waterline as the hook goes in and comes out
  std::string hitPop;       // template where a fish is hit and swims on
  std::string catchPop;     // template where a fish is caught
  std::string hangingFish;  // template of a caught fish on the hook; its sprite takes the fish's picture
  float waterlineY = -9;
  float hangingGap = 0.4f;       // units from the hook to the first fish
  float hangingSpacing = 0.45f;  // units between two fish on the line
  float swingDegrees = 10;       // how far a hanging fish sways either way
  float swingSpeed = 6;          // radians a second of that sway
  float trailTurnSpeed = 540;    // degrees a second the hanging fish swing round behind the hook
  float hitPunch = 0.3f;         // share of its size a hit fish's sprite swells by, 0 for none
  float hitPunchSeconds = 0.25f;
  std::int32_t maxHanging = 8;
  std::int32_t hangingCount = 0;  // fish on the hook now

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnFired();
  void OnLanded();
  void OnStruck(FishHealth& fish, FishHealth::Strike strike);
  engine::GameObject* Spawn(const std::string& templatePath, engine::Vec2 at);
  void Hang(const FishItem& kind);
  void ClearHanging();

  // Splashes and pops that ended, put away to be shown again: a strike on every frame of a dive
  // through a large school makes no new objects.
  struct Kept {
    const std::string* templatePath;  // one of the settings above
    engine::Handle<engine::GameObject> object;
    engine::Handle<SpriteBurst> burst;
  };
  engine::GameObject* Reuse(const std::string& templatePath);

  std::vector<Kept> kept_;
  std::vector<engine::Handle<engine::GameObject>> hanging_;
  engine::Handle<HookLauncher> subscribedTo_;
  float trailAngle_ = 90;  // direction from the hook to the fish behind it, degrees
  float swingClock_ = 0;
};

}  // namespace deckhand
