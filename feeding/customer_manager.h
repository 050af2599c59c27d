#pragma once
// The feeding station's queue: one customer at a time, fed one scaled fish per request. Each
// meal throws a meat chunk from the player's side to the eating place and takes the fish's value
// off the customer's hunger; when a meal ends with the hunger at zero or below, the customer pays
// its fixed fee (a money bag flies back), walks away without its hunger bar, and the next
// customer is created at once.
// Customers come in list order, then at random (a seeded draw, repeats allowed).
//
// A process-wide component created with the first hub scene: the first one is the instance and
// survives scene changes, with the four markers and the chunk and bag managers living under its
// object; a later one (each reload of the hub) destroys itself. Customers outlive the hub too, so
// a meal started before leaving it ends, and a payment falls due, while the player is away.
//
// Data faults are refused when the scene is read: an empty customer list, a customer record of
// hunger 0 or less or with a negative fee (fishing/records.cpp), a template list that is not
// three existing templates.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "fishing/items.h"

namespace engine {
class Canvas;
class Slider;
class Transform;
}  // namespace engine

namespace deckhand {

class PlayerInventory;
class MeatChunkManager;
class BagOfMoneyManager;
class CustomerMovement;

class CustomerManager : public engine::Component {
 public:
  static CustomerManager* Instance();

  std::vector<CustomerPtr> customers;  // in serving order; at least one
  CustomerPtr currentCustomer;
  std::int32_t currentCustomerHunger = 0;  // goes negative when a meal overshoots
  std::int32_t currCustomerIndex = 0;      // keeps counting past the list
  engine::Handle<engine::GameObject> instantiatedCustomer;
  engine::Handle<PlayerInventory> playerInventory;
  engine::Handle<MeatChunkManager> meatChunkManager;
  engine::Handle<BagOfMoneyManager> bagOfMoneyManager;
  std::vector<std::string> meatChunkTemplates;  // three, by the fish's value
  std::vector<std::string> moneyBagTemplates;   // three, by the customer's full hunger
  engine::Handle<engine::Transform> meatStartPos;      // the player's side
  engine::Handle<engine::Transform> feedingPos;        // where a customer eats
  engine::Handle<engine::Transform> customerStartPos;  // where customers are created
  engine::Handle<engine::Transform> customerEndPos;    // where they walk off to
  engine::Handle<engine::Canvas> hungerCanvas;
  engine::Handle<engine::Slider> hungerSlider;
  bool isFeeding = false;
  float feedingTime = 2.0f;  // seconds a meal lasts

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts one meal if no meal is under way and a scaled fish is waiting.
  void FeedCurrentCustomer();
  void OnCustomerFeedingComplete();
  void InstantiateCurrentCustomer();
  void RemoveCustomer();
  void GetNextCustomer();
  void AddMoneyToPlayer();
  // Template paths; empty when the list is empty.
  std::string SelectMeatChunk(const FishItem& currentFish) const;
  std::string SelectMoneyBag(const Customer& customer) const;
  static bool InHubWorld();
  void UpdateUI();

  // Sound hooks; silent.
  void PlayBellNoise() {}
  void PlayEntrySound() {}
  void PlayExitSound() {}

  static constexpr int kTemplatesPerChoice = 3;
  // The index into a list of three templates for a fish value and for a full hunger.
  static int MeatChunkIndex(std::int32_t fishValue);
  static int MoneyBagIndex(std::int32_t hunger);

 private:
  CustomerMovement* CurrentMovement() const;
  PlayerInventory* Inventory();
  static engine::Vec3 PositionOf(const engine::Handle<engine::Transform>& marker);
};

}  // namespace deckhand
