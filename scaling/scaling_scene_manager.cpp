/*
 * Runs one fish's stay on the scaling table, from the catch queue to the scaled catch. Start takes
 * the next fish, or a clone of the default one, builds its body and counts its scales; Update
 * slides the body into place. Scales that come off raise totalValue through IncrementTotalValue,
 * and SetFishScaledValue turns that total into the fish's value and hands the fish on. If the
 * scene ends before that, OnDestroy returns the fish to the queue. The flag finished_ separates
 * the two endings, so a fish is settled once.
 */
#include "scaling/scaling_scene_manager.h"

#include <algorithm>

#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "fishing/player_inventory.h"
#include "fishing/record_codecs.h"

namespace deckhand {
namespace {

// Returns a reference to one of its arguments, so the result lives only as long as the fish record
// it came from. A record without Chinese text falls back to English.
const std::string& Pick(const std::string& english, const std::string& chinese) {
  return LanguageManager::mLanguage == Language::Chinese && !chinese.empty() ? chinese : english;
}

}  // namespace

ScalingSceneManager* ScalingSceneManager::Find() {
  return engine::World::Instance().FindObjectOfType<ScalingSceneManager>();
}

void ScalingSceneManager::Start() {
  PlayerInventory* inventory = PlayerInventory::Instance();
  playerInventory = inventory;
  if (inventory) fish = inventory->getNextUnScaledFish();
  // Remembers where the fish came from: OnDestroy puts back only a fish that was taken from the
  // queue, not the default one.
  fromInventory_ = fish != nullptr;
  if (inventory && fish) inventory->SetOnTable(fish);
  if (!fish) {
    engine::Log::Warning("No fish found in inventory. Using default fish for testing.");
    // A clone: finishing writes into the record, and the kind is shared.
    if (defaultFish) fish = defaultFish->Clone();
  }
  // Kept because finishing overwrites the record's value; a fish sent back to the catch gets this
  // one again.
  if (fish) caughtValue_ = fish->value;
  if (fish && !fish->scalingTemplate.empty()) {
    startPosition = {0, -10, 4};
    engine::GameObject* body = nullptr;
    // A body that cannot be made is logged and the scene goes on without it: instantiatedFish
    // stays unset and Update does nothing.
    try {
      body = engine::Resources::Instantiate(fish->scalingTemplate);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("the scaling body of ") + fish->fishName + " could not be made: " + e.what());
    }
    if (body) {
      body->transform().SetPosition(startPosition);
      body->transform().SetLocalEulerAngles({0, 0, 0});
      instantiatedFish = body;
      engine::Transform* scales = nullptr;
      // Looks at direct children only, by exact name: "scales" must sit right under the body's
      // root.
      for (engine::Transform* child : body->transform().children()) {
        if (child->gameObject().name == "scales") scales = child;
        // A shared body (Prefabs/Scaling/Fish) shows the record's own picture.
        if (child->gameObject().name == "Body" && !fish->tableSprite.empty()) {
          if (auto* picture = child->gameObject().GetComponent<engine::SpriteRenderer>()) {
            picture->sprite = engine::Sprites::Load(fish->tableSprite);
          }
        }
      }
      if (scales) {
        // Each direct child of the group counts as one scale, so any other object placed there
        // would raise the maximum shown.
        numOfScales = static_cast<std::int32_t>(scales->children().size());
      } else {
        engine::Log::Error("Scales group not found in the fish's body: " + fish->scalingTemplate);
      }
    }
  } else {
    engine::Log::Error("The fish has no scaling body (scalingTemplate)" +
                       (fish ? ": " + fish->fishName : std::string(": no fish at all")));
  }
  if (fish) SetCameraSize(fish->camSize);
  totalValue = 0;
  // Raised after the reset, so that listeners read a total of 0 for the new fish.
  totalValueChanged.Invoke();
}

void ScalingSceneManager::Update() {
  engine::GameObject* body = instantiatedFish.Get();
  if (!body || elapsedTime >= animationDuration) return;
  elapsedTime += engine::Time::deltaTime();
  // The clamp makes the last step land exactly on the target: with a duration of 1 s, an elapsed
  // time of 1.02 gives t = 1, and the next frame returns early.
  float t = animationDuration > 0 ? std::clamp(elapsedTime / animationDuration, 0.0f, 1.0f) : 1.0f;
  body->transform().SetPosition(engine::Lerp(startPosition, targetPosition, t));
}

void ScalingSceneManager::OnDestroy() {
  // The scene ends with the fish still on the table (the app going home, a test tearing down):
  // it was the catch's, so it goes back to the head of the queue rather than vanishing.
  if (!fish || finished_ || !fromInventory_) return;
  PlayerInventory* inventory = PlayerInventory::Instance();
  if (!inventory) return;
  fish->scaled = false;
  fish->value = caughtValue_;
  inventory->unscaledFish.insert(inventory->unscaledFish.begin(), fish);
  inventory->SetOnTable(nullptr);
  engine::Log::Warning("The fish on the table was not finished; it goes back to the catch: " + fish->fishName);
  fish.reset();
}

// Gives the worth of all the scales, not their number: 12 scales at scaleValue 2 return 24. The
// product is made in 64 bits and then clamped, so 60000 * 50000 returns 2147483647 instead of
// overflowing.
std::int32_t ScalingSceneManager::GetNumOfScales() const {
  if (!fish) return 0;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{numOfScales} * fish->scaleValue, INT32_MIN,
                                                            INT32_MAX));
}

const std::string& ScalingSceneManager::GetHelpText() const {
  // A static empty string gives the returned reference something lasting to point to when there is
  // no fish.
  static const std::string none;
  return fish ? Pick(fish->helpText, fish->helpTextChinese) : none;
}

const std::string& ScalingSceneManager::GetFishName() const {
  static const std::string none;
  return fish ? Pick(fish->fishName, fish->fishNameChinese) : none;
}

void ScalingSceneManager::SetCameraSize(float size) {
  if (engine::Camera* camera = engine::Camera::main()) camera->orthographicSize = size;
}

void ScalingSceneManager::IncrementTotalValue() {
  // The total is back at zero once the fish is finished; a scale that comes off later must not
  // start it again.
  if (finished_) return;
  totalValue += GetFishScaleValue();
  engine::Log::Info("挂到的鱼鳞数量:" + std::to_string(totalValue));
  totalValueChanged.Invoke();
}

void ScalingSceneManager::SetFishScaledValue() {
  if (!fish || finished_) return;
  // Set before anything else, so a second call returns at once; it would otherwise add the fish
  // again and value it from the cleared total.
  finished_ = true;
  fish->scaled = true;
  // The floor is 5: a total of 3 gives a value of 5, a total of 24 gives 24.
  fish->value = std::max(totalValue, 5);
  if (PlayerInventory* inventory = PlayerInventory::Instance()) {
    // Cleared before AddScaledFish, so the fish is not held both on the table and in the queue.
    if (fromInventory_) inventory->onTable.reset();  // saved with the queue it joins below
    if (!inventory->AddScaledFish(fish)) {
      // Never lost: back to the head of the catch, as it was caught.
      fish->scaled = false;
      fish->value = caughtValue_;
      inventory->unscaledFish.insert(inventory->unscaledFish.begin(), fish);
      inventory->SaveHold();
      engine::Log::Warning("The scaled catch is full: " + fish->fishName +
                           " goes back to the unscaled catch, unscaled");
    }
  }
  // Cleared only after the fish's value was taken from it. finished_ stays true even when the fish
  // went back to the catch, so OnDestroy does not insert it a second time.
  totalValue = 0;
  engine::Log::Info("清空鱼鳞数量");
  totalValueChanged.Invoke();
}

}  // namespace deckhand

using deckhand::ScalingSceneManager;
// Several of these are starting values only: Start zeroes totalValue, sets startPosition for a
// fish with a scaling body, and replaces numOfScales when it finds the scales group.
DECKHAND_REGISTER_COMPONENT(deckhand::ScalingSceneManager, engine::Component,
                            engine::Setting("totalValue", &ScalingSceneManager::totalValue),
                            engine::Setting("defaultFish", &ScalingSceneManager::defaultFish),
                            engine::Setting("numOfScales", &ScalingSceneManager::numOfScales),
                            engine::Setting("startPosition", &ScalingSceneManager::startPosition),
                            engine::Setting("targetPosition", &ScalingSceneManager::targetPosition),
                            engine::Setting("animationDuration", &ScalingSceneManager::animationDuration),
                            engine::Setting("elapsedTime", &ScalingSceneManager::elapsedTime));
