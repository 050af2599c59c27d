#pragma once
// The feeding station's world on the real loop: a throw-away assets folder borrowing the real
// templates, records, sprites and sounds, with a small "GameScene" (the catch, the audio manager
// and the real customer manager template) and an empty "FishScene" to leave it for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "engine/audio/audio_output.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "feeding/bag_of_money_manager.h"
#include "feeding/customer_manager.h"
#include "feeding/customer_movement.h"
#include "feeding/meat_chunk_manager.h"
#include "fishing/player_inventory.h"
#include "tests/game/fishing/fishing_fixture.h"

namespace deckhand::testing {

class FeedingFixture : public FishingFixture {
 protected:
  using State = CustomerMovement::CustomerState;

  void SetUp() override {
    FishingFixture::SetUp();
    UseTempAssets({"prefabs", "records", "sprites", "animations", "sounds", "ui", "settings"});
    WriteAsset("scenes/build.json", R"(["GameScene", "FishScene"])");
    WriteAsset("scenes/FishScene.json", R"({"objects": []})");
    WriteHub(R"(["Records/Customers/Customer0", "Records/Customers/Customer1", "Records/Customers/Customer2"])");
    engine::Random::Seed(11);
  }

  static engine::World& world() { return engine::World::Instance(); }

  void WriteHub(const std::string& customers) {
    WriteAsset("scenes/GameScene.json", R"({"objects": [
      {"name": "PlayerInventory", "components": [{"type": "PlayerInventory", "maxFishInInventory": 5}]},
      {"name": "BKMusic", "components": [{"type": "AudioSource", "playOnAwake": false},
                                         {"type": "BKMusic", "bgmSource": "BKMusic"}]},
      {"template": "Prefabs/Feeding/CustomerManager", "name": "CustomerManager",
       "settings": {"CustomerManager": {"customers": )" + customers + R"(}}}
    ]})");
  }
  // Serves `record` from now on, in place of the current customer's record.
  std::shared_ptr<deckhand::Customer> Serve(int hunger, int fee) {
    auto record = std::make_shared<deckhand::Customer>();
    record->customer_name = "Test";
    record->customer_template = "Prefabs/Customers/Customer0";
    record->hunger = hunger;
    record->moneyToGive = fee;
    manager->currentCustomer = record;
    manager->currentCustomerHunger = hunger;
    return record;
  }

  void EnterHub() {
    engine::SceneManager::LoadSceneNow("GameScene");
    Frames(1);
    manager = CustomerManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // The customer that is being served.
  CustomerMovement* Customer() const {
    engine::GameObject* g = manager->instantiatedCustomer.Get();
    return g ? g->GetComponent<CustomerMovement>() : nullptr;
  }
  // Walks the current customer to its place.
  void WaitUntilSeated() {
    for (int i = 0; i < 600 && Customer() && Customer()->currentState != State::Idle; ++i) Frames(1);
  }
  void GiveScaled(int value) {
    auto fish = std::make_shared<FishItem>();
    fish->fishName = "Test";
    fish->scaled = true;
    fish->value = value;
    ASSERT_TRUE(PlayerInventory::Instance()->AddScaledFish(fish));
  }
  static std::size_t Plays(const std::string& clip) {
    std::size_t n = 0;
    for (const engine::AudioPlay& p : engine::AudioOutput::Plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }
  static std::size_t Count(const std::string& nameStart) {
    std::size_t n = 0;
    for (auto& o : engine::World::Instance().AllObjects()) {
      if (!o->isDestroyed() && o->name.rfind(nameStart, 0) == 0) ++n;
    }
    return n;
  }

  CustomerManager* manager = nullptr;
};

}  // namespace deckhand::testing
