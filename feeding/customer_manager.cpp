/*
 * Runs the feeding loop by requests and one event. Start creates the first customer;
 * FeedCurrentCustomer takes a fish's value off currentCustomerHunger and puts the customer's
 * CustomerMovement into feeding; its OnFeedingComplete comes back to OnCustomerFeedingComplete,
 * which either leaves the customer waiting for another meal or pays, sends it off and creates the
 * next. Update only refreshes the hunger bar. The setting helpers at the end check the customer
 * and template lists as they are read.
 */
#include "feeding/customer_manager.h"

#include <algorithm>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "engine/core/data_error.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/single_instance.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "feeding/bag_of_money_manager.h"
#include "feeding/customer_movement.h"
#include "feeding/meat_chunk_manager.h"
#include "fishing/player_inventory.h"
#include "fishing/record_codecs.h"

namespace deckhand {
namespace {

engine::SingleInstance<CustomerManager> instance("CustomerManager");

constexpr const char* kHubScene = "GameScene";

// Picks from a list of three, by two thresholds; a shorter list gives its last entry.
std::string Pick(const std::vector<std::string>& templates, int index) {
  // Tested first, because with an empty list the minimum below would be -1, a huge index once cast
  // to size_t.
  if (templates.empty()) return "";
  // With two entries, index 2 becomes min(2, 1) = 1, the last one. The callers pass 0 to 2, so
  // there is no lower bound.
  return templates[static_cast<size_t>(std::min<int>(index, static_cast<int>(templates.size()) - 1))];
}

}  // namespace

CustomerManager* CustomerManager::Instance() { return instance.Get(); }

void CustomerManager::Awake() {
  // A component that fails the claim leaves before its object is made to outlive the scene.
  if (!instance.Claim(*this)) return;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
}

void CustomerManager::OnDestroy() { instance.Release(*this); }

void CustomerManager::Start() {
  // Keeps a component that is not the instance from creating a second customer.
  if (Instance() != this) return;
  playerInventory = PlayerInventory::Instance();
  meatChunkManager = gameObject().GetComponentInChildren<MeatChunkManager>(true);
  bagOfMoneyManager = gameObject().GetComponentInChildren<BagOfMoneyManager>(true);
  // The emptiness test must come first, since front() on an empty vector is undefined.
  if (customers.empty() || !customers.front()) {
    engine::Log::Error(gameObject().name + ": CustomerManager has no customers; no customer comes to the boat");
    return;
  }
  currentCustomer = customers.front();
  // Set before the customer is created, because InstantiateCurrentCustomer ends by drawing this
  // value on the bar.
  currentCustomerHunger = currentCustomer->hunger;
  InstantiateCurrentCustomer();
}

void CustomerManager::Update() { UpdateUI(); }

PlayerInventory* CustomerManager::Inventory() {
  // Looked up again whenever the handle is empty, so an inventory that did not exist yet at Start
  // is still found.
  if (!playerInventory) playerInventory = PlayerInventory::Instance();
  return playerInventory.Get();
}

CustomerMovement* CustomerManager::CurrentMovement() const {
  engine::GameObject* customer = instantiatedCustomer.Get();
  return customer ? customer->GetComponent<CustomerMovement>() : nullptr;
}

// A marker that is unset or gone gives a default Vec3 instead of failing.
engine::Vec3 CustomerManager::PositionOf(const engine::Handle<engine::Transform>& marker) {
  const engine::Transform* t = marker.Get();
  return t ? t->position() : engine::Vec3{};
}

bool CustomerManager::InHubWorld() { return engine::SceneManager::GetActiveScene().name == kHubScene; }

void CustomerManager::InstantiateCurrentCustomer() {
  Invoke("PlayBellNoise", 1.0f, [this] { PlayBellNoise(); });
  // Dropped before anything can fail. If they still pointed at the previous customer's bar,
  // UpdateUI would switch it on again in the hub, right after RemoveCustomer had hidden it.
  hungerCanvas.Reset();
  hungerSlider.Reset();
  if (!currentCustomer || currentCustomer->customer_template.empty()) {
    engine::Log::Error("Customer '" + (currentCustomer ? currentCustomer->customer_name : std::string()) +
                       "' has no customer_template: its meals will never end");
    return;
  }
  engine::GameObject* customer = nullptr;
  // A template that cannot be built costs a log line; the exception does not reach the meal event
  // or Start.
  try {
    customer = engine::Resources::Instantiate(currentCustomer->customer_template);
  } catch (const engine::DataError& e) {
    engine::Log::Error("Customer '" + currentCustomer->customer_name + "' cannot be built: " + e.what());
    return;
  }
  customer->transform().SetPosition(PositionOf(customerStartPos));
  customer->transform().SetLocalEulerAngles({});
  engine::World::Instance().DontDestroyOnLoad(customer);
  instantiatedCustomer = customer;

  hungerCanvas = customer->GetComponentInChildren<engine::Canvas>(true);
  if (engine::Canvas* canvas = hungerCanvas.Get()) {
    hungerSlider = canvas->gameObject().GetComponentInChildren<engine::Slider>(true);
  }
  if (CustomerMovement* movement = customer->GetComponent<CustomerMovement>()) {
    // Both targets are handed over as positions at creation, so moving a marker later does not
    // redirect this customer.
    movement->feedingPos = PositionOf(feedingPos);
    movement->leavePos = PositionOf(customerEndPos);
    movement->SetEntering();
    // Once per customer object: a meal's end is reported once, however many meals it had.
    movement->OnFeedingComplete.Connect(this, &CustomerManager::OnCustomerFeedingComplete);
  } else {
    engine::Log::Error("Customer '" + currentCustomer->customer_name +
                       "' has no CustomerMovement: its meals will never end");
  }
  // Sets the bar's range and value at once, without waiting for the next Update.
  UpdateUI();
}

void CustomerManager::FeedCurrentCustomer() {
  // Tested before the inventory is asked, so a request during a meal never reaches for a fish.
  if (isFeeding) return;
  PlayerInventory* inventory = Inventory();
  if (!inventory) return;
  FishItemPtr fish = inventory->getNextScaledFish();
  if (!fish) return;
  if (MeatChunkManager* chunks = meatChunkManager.Get()) {
    chunks->InstantiateMeatChunk(SelectMeatChunk(*fish), PositionOf(meatStartPos), PositionOf(feedingPos));
  }
  isFeeding = true;
  // Charged when the meal starts, so the bar drops at once and the end of the meal only tests the
  // result. A hunger of 100 fed a fish worth 130 becomes -30; the extra 30 is not carried over, as
  // the next customer starts from its own hunger.
  currentCustomerHunger -= fish->value;
  if (CustomerMovement* movement = CurrentMovement()) movement->SetFeeding(feedingTime);
  UpdateUI();
}

void CustomerManager::OnCustomerFeedingComplete() {
  // Cleared before the hunger test, so a customer who is still hungry can be fed again.
  isFeeding = false;
  if (currentCustomerHunger > 0) return;
  if (BagOfMoneyManager* bags = bagOfMoneyManager.Get(); bags && currentCustomer) {
    // The landing point goes first: the bag flies from feedingPos to meatStartPos, the meat's path
    // reversed.
    bags->InstantiateBagOfMoney(SelectMoneyBag(*currentCustomer), PositionOf(meatStartPos), PositionOf(feedingPos));
  }
  // The order matters: paying reads currentCustomer, and removing uses the current canvas and
  // customer object. GetNextCustomer replaces all three, so it must come last.
  AddMoneyToPlayer();
  RemoveCustomer();
  GetNextCustomer();
}

void CustomerManager::AddMoneyToPlayer() {
  if (!currentCustomer) return;
  BrawnManager::Instance().AddCoins(currentCustomer->moneyToGive);
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/FDBtn");
}

void CustomerManager::RemoveCustomer() {
  // The bar shows a waiting customer's hunger: a customer walking off has none to show.
  if (engine::Canvas* canvas = hungerCanvas.Get()) canvas->SetEnabled(false);
  if (CustomerMovement* movement = CurrentMovement()) movement->SetLeaving();
}

void CustomerManager::GetNextCustomer() {
  if (customers.empty()) return;
  ++currCustomerIndex;
  const int count = static_cast<int>(customers.size());
  // With three customers, Start serves index 0 and the next two calls serve 1 and 2. From then on
  // the counter is 3 or more and an entry is drawn from the list; an index still negative after
  // the increment is drawn too.
  int i = currCustomerIndex >= 0 && currCustomerIndex < count ? currCustomerIndex : engine::Random::Range(0, count);
  currentCustomer = customers[static_cast<size_t>(i)];
  currentCustomerHunger = currentCustomer ? currentCustomer->hunger : 0;
  InstantiateCurrentCustomer();
}

// Each threshold belongs to the upper band: 119 gives 0, 120 and 239 give 1, 240 gives 2.
int CustomerManager::MeatChunkIndex(std::int32_t fishValue) { return fishValue < 120 ? 0 : fishValue < 240 ? 1 : 2; }
// Likewise 299 gives 0, 300 and 649 give 1, 650 gives 2.
int CustomerManager::MoneyBagIndex(std::int32_t hunger) { return hunger < 300 ? 0 : hunger < 650 ? 1 : 2; }

std::string CustomerManager::SelectMeatChunk(const FishItem& currentFish) const {
  return Pick(meatChunkTemplates, MeatChunkIndex(currentFish.value));
}

std::string CustomerManager::SelectMoneyBag(const Customer& customer) const {
  // Uses the record's full hunger, because currentCustomerHunger is already zero or below when the
  // bag is chosen.
  return Pick(moneyBagTemplates, MoneyBagIndex(customer.hunger));
}

void CustomerManager::UpdateUI() {
  engine::Canvas* canvas = hungerCanvas.Get();
  engine::Slider* slider = hungerSlider.Get();
  if (!canvas || !slider) return;
  bool hub = InHubWorld();
  // The customer object outlives the hub scene, so its bar has to be hidden elsewhere. The canvas
  // is touched only when the state differs.
  if (canvas->enabled() != hub) canvas->SetEnabled(hub);
  if (!hub || !currentCustomer) return;
  // The range is set before the value, so the value is never set against the previous maximum. An
  // overshoot such as -30 is shown as 0.
  slider->SetMaxValue(static_cast<float>(currentCustomer->hunger));
  slider->SetValueWithoutNotify(static_cast<float>(std::max(currentCustomerHunger, 0)));
}

}  // namespace deckhand

namespace {

using deckhand::CustomerManager;

// The customer list must name at least one customer, each of them a record.
engine::SettingInfo CustomersSetting() {
  engine::SettingInfo s = engine::Setting("customers", &CustomerManager::customers);
  // The original reader is copied out before s.read is replaced; the new one runs it first and
  // then checks what it stored.
  auto read = s.read;
  s.read = [read](engine::Component& c, const engine::Json& j, engine::LoadContext& ctx) {
    read(c, j, ctx);
    const auto& list = static_cast<CustomerManager&>(c).customers;
    if (list.empty()) ctx.Fail("must name at least one customer record: with none, no customer ever comes");
    for (const auto& customer : list) {
      if (!customer) ctx.Fail("every entry must be a customer record path");
    }
  };
  return s;
}

// Three templates that exist, in the order of the thresholds.
engine::SettingInfo TemplatesSetting(const char* name, std::vector<std::string> CustomerManager::*field) {
  engine::SettingInfo s = engine::Setting(name, field);
  auto read = s.read;
  // Capturing the member pointer lets one helper check both template lists.
  s.read = [read, field](engine::Component& c, const engine::Json& j, engine::LoadContext& ctx) {
    read(c, j, ctx);
    const auto& list = static_cast<CustomerManager&>(c).*field;
    // Three entries match the indices 0 to 2 that MeatChunkIndex and MoneyBagIndex return.
    if (static_cast<int>(list.size()) != CustomerManager::kTemplatesPerChoice) {
      ctx.Fail("must list three templates, smallest first, got " + std::to_string(list.size()));
    }
    for (const std::string& path : list) {
      // Checked on reading, so a wrong path is reported then and not at the first throw that needs
      // it.
      if (!engine::Resources::Exists(path)) ctx.Fail("no template '" + path + "' under assets");
    }
  };
  return s;
}

}  // namespace

// The customers and the two template lists go through the checking readers above; the other fields
// use the plain setting.
DECKHAND_REGISTER_COMPONENT(deckhand::CustomerManager, engine::Component, CustomersSetting(),
                            engine::Setting("currentCustomer", &CustomerManager::currentCustomer),
                            engine::Setting("currentCustomerHunger", &CustomerManager::currentCustomerHunger),
                            engine::Setting("currCustomerIndex", &CustomerManager::currCustomerIndex),
                            engine::Setting("instantiatedCustomer", &CustomerManager::instantiatedCustomer),
                            engine::Setting("playerInventory", &CustomerManager::playerInventory),
                            engine::Setting("meatChunkManager", &CustomerManager::meatChunkManager),
                            engine::Setting("bagOfMoneyManager", &CustomerManager::bagOfMoneyManager),
                            TemplatesSetting("meatChunkTemplates", &CustomerManager::meatChunkTemplates),
                            TemplatesSetting("moneyBagTemplates", &CustomerManager::moneyBagTemplates),
                            engine::Setting("meatStartPos", &CustomerManager::meatStartPos),
                            engine::Setting("feedingPos", &CustomerManager::feedingPos),
                            engine::Setting("customerStartPos", &CustomerManager::customerStartPos),
                            engine::Setting("customerEndPos", &CustomerManager::customerEndPos),
                            engine::Setting("hungerCanvas", &CustomerManager::hungerCanvas),
                            engine::Setting("hungerSlider", &CustomerManager::hungerSlider),
                            engine::Setting("isFeeding", &CustomerManager::isFeeding),
                            engine::Setting("feedingTime", &CustomerManager::feedingTime));
