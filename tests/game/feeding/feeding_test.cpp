// The feeding station on the real loop with simulated time: the queue and its meals, the
// customers' walk and meal timer, the thrown chunks and bags, and data faults refused at load.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/data_error.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "feeding/arc_flight.h"
#include "feeding/rotate_meat_chunk.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace deckhand::testing {
namespace {

// Runs the feeding station in frames of 1/60 s and checks what one feed request sets off. A scaled
// fish leaves the inventory, the hunger drops at once and the customer eats for two seconds; the
// end of the meal frees the manager and, once the hunger is used up, pays the fee, sends the
// customer off and brings in the next. The manager and movement tests call EnterHub first, because
// it loads the scene and sets the manager pointer they work through. The data tests at the end
// write their own scenes and records and expect a DataError for the faulty ones.
class CustomerManagerTest : public FeedingFixture {};

TEST_F(CustomerManagerTest, HungerOf1000Fed400And400And300ShowsOnTheBarPaysAfterTheThirdMealAndLosesTheSurplus) {
  EnterHub();
  auto record = Serve(1000, 150);
  WaitUntilSeated();
  // The queue is served first in, first out: 1000 - 400 = 600, then 200, then 300 against 200
  // stops at 0. Served in another order, the 300 would show as 700 or 300 on the bar.
  for (int v : {400, 400, 300}) GiveScaled(v);
  const int coins = BrawnManager::Instance().Coins();
  // Kept because Customer() gives the next customer once the third meal is over.
  CustomerMovement* first = Customer();
  const int bars[] = {600, 200, 0};
  for (int meal = 0; meal < 3; ++meal) {
    manager->FeedCurrentCustomer();
    EXPECT_TRUE(manager->isFeeding);
    EXPECT_EQ(first->currentState, State::Feeding);
    Frames(1);
    ASSERT_NE(manager->hungerSlider.Get(), nullptr);
    EXPECT_EQ(manager->hungerSlider->maxValue, 1000);
    EXPECT_EQ(manager->hungerSlider->value(), bars[meal]) << "meal " << meal;
    EXPECT_EQ(BrawnManager::Instance().Coins(), coins) << "nothing is paid before the meal ends";
    // Slightly more than the two seconds of a meal, so that rounding in the summed frame times
    // cannot leave it unfinished.
    Seconds(2.05f);
    EXPECT_FALSE(manager->isFeeding);
  }
  EXPECT_EQ(BrawnManager::Instance().Coins(), coins + 150) << "paid once, after the third meal";
  EXPECT_EQ(first->currentState, State::Leaving);
  EXPECT_NE(manager->currentCustomer, record);
  EXPECT_EQ(manager->currentCustomerHunger, manager->currentCustomer->hunger) << "the surplus 100 is lost";
  // Three requests but one sound, so it does not go with each request.
  EXPECT_EQ(Plays("Sounds/FDBtn"), 1u);
  EXPECT_EQ(manager->bagOfMoneyManager->isMovingBagOfMoney, true);
  // Longer than another meal, so a second completion would have had time to pay again.
  Seconds(3.0f);
  EXPECT_EQ(BrawnManager::Instance().Coins(), coins + 150) << "one completion pays once";
}

TEST_F(CustomerManagerTest, TheCustomersPictureWalksInWaitsEatsAndWalksOffFacingItsWay) {
  EnterHub();
  CustomerMovement* first = Customer();
  ASSERT_NE(first, nullptr);
  engine::Transform* spriteTransform = first->transform().Find("Sprite");
  ASSERT_NE(spriteTransform, nullptr);
  engine::GameObject* sprite = &spriteTransform->gameObject();
  auto* animator = sprite->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // The pictures are checked two frames after a change of state, which gives the animator time to
  // follow it.
  Frames(2);
  EXPECT_EQ(first->currentState, State::Entering);
  EXPECT_EQ(animator->currentState(), "Walk");
  WaitUntilSeated();
  Frames(2);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(sprite->transform().localEulerAngles().y, 0.0f);
  // One fish worth more than the first customer's whole hunger, so a single meal is enough to send
  // it off.
  GiveScaled(1000);
  manager->FeedCurrentCustomer();
  Frames(2);
  EXPECT_EQ(first->currentState, State::Feeding);
  EXPECT_EQ(animator->currentState(), "Eat");
  Seconds(2.05f);
  ASSERT_EQ(first->currentState, State::Leaving);
  Frames(2);
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_TRUE(first->FacesLeft());
  EXPECT_EQ(sprite->transform().localEulerAngles().y, 180.0f) << "turned to face the way off";
  // The hunger bar goes with the waiting: the one walking off has none, the next one has its own.
  auto* leavingBar = first->gameObject().GetComponentInChildren<engine::Canvas>(true);
  ASSERT_NE(leavingBar, nullptr);
  EXPECT_FALSE(leavingBar->enabled());
  // Customer() is by now the one that came in when the first was paid.
  ASSERT_NE(Customer(), first);
  ASSERT_NE(manager->hungerCanvas.Get(), nullptr);
  EXPECT_NE(manager->hungerCanvas.Get(), leavingBar);
  EXPECT_TRUE(manager->hungerCanvas->enabled());
}

TEST_F(CustomerManagerTest, ASecondRequestDuringAMealIsIgnoredAndLeavesTheQueueUntouched) {
  EnterHub();
  WaitUntilSeated();
  // Together less than the first customer's hunger, so that both meals go to that customer.
  GiveScaled(5);
  GiveScaled(6);
  manager->FeedCurrentCustomer();
  // Read after the first request, so the first fish's 5 is already taken off. The 60 requests that
  // follow span one second, well inside the meal, and must change neither this number nor the one
  // fish left.
  const int hunger = manager->currentCustomerHunger;
  for (int i = 0; i < 60; ++i) {
    manager->FeedCurrentCustomer();
    Frames(1);
  }
  EXPECT_EQ(PlayerInventory::Instance()->scaledFish.size(), 1u);
  EXPECT_EQ(manager->currentCustomerHunger, hunger);
  // Held every frame, it feeds one fish every 2 s until the queue is empty.
  for (int i = 0; i < 4 * 60; ++i) {
    // One second of the first meal has gone, and these 240 frames add four. The second fish is
    // taken at about 2 s and eaten by about 4 s, which leaves the queue empty and 5 + 6 = 11 off
    // the hunger.
    manager->FeedCurrentCustomer();
    Frames(1);
  }
  EXPECT_TRUE(PlayerInventory::Instance()->scaledFish.empty());
  EXPECT_EQ(manager->currentCustomerHunger, manager->currentCustomer->hunger - 11);
}

TEST_F(CustomerManagerTest, ARequestWithNoScaledFishDoesNothing) {
  EnterHub();
  const int hunger = manager->currentCustomerHunger;
  manager->FeedCurrentCustomer();
  EXPECT_FALSE(manager->isFeeding);
  EXPECT_EQ(manager->currentCustomerHunger, hunger);
  EXPECT_FALSE(manager->meatChunkManager->isMovingMeatChunk);
}

// An amount and the number of the template it must select. The amounts sit on both sides of each
// limit: chunks change at a fish value of 120 and 240, bags at a hunger of 300 and 650, and the
// limit itself belongs to the larger template.
struct ThresholdCase {
  int amount;
  int index;
};

TEST_F(CustomerManagerTest, ChunkAndBagTemplatesFollowTheFishValueAndTheFullHunger) {
  EnterHub();
  for (ThresholdCase c : {ThresholdCase{0, 0}, {119, 0}, {120, 1}, {239, 1}, {240, 2}, {100000, 2}}) {
    FishItem fish;
    fish.value = c.amount;
    EXPECT_EQ(manager->SelectMeatChunk(fish), "Prefabs/Feeding/MeatChunk" + std::to_string(c.index)) << c.amount;
  }
  for (ThresholdCase c : {ThresholdCase{1, 0}, {299, 0}, {300, 1}, {649, 1}, {650, 2}}) {
    deckhand::Customer customer;
    customer.hunger = c.amount;
    EXPECT_EQ(manager->SelectMoneyBag(customer), "Prefabs/Feeding/MoneyBag" + std::to_string(c.index)) << c.amount;
  }
  // A shorter list (made in code) gives its last entry; an empty one gives none.
  manager->meatChunkTemplates = {"Prefabs/Feeding/MeatChunk0"};
  FishItem big;
  // 500 asks for the third template, but the list has one entry, so that one is used.
  big.value = 500;
  EXPECT_EQ(manager->SelectMeatChunk(big), "Prefabs/Feeding/MeatChunk0");
  manager->moneyBagTemplates.clear();
  EXPECT_EQ(manager->SelectMoneyBag(deckhand::Customer{}), "");
}

TEST_F(CustomerManagerTest, CustomersComeInListOrderThenAtRandomAndOneRecordReturnsEveryTime) {
  EnterHub();
  std::vector<std::string> names;
  // The first customer is already there after EnterHub, so each name is noted before the next is
  // asked for.
  for (int i = 0; i < 8; ++i) {
    names.push_back(manager->currentCustomer->customer_name);
    manager->GetNextCustomer();
  }
  // The list has three records, so only the first three names are fixed; the other five are drawn
  // at random and are not compared.
  EXPECT_EQ(names[0], manager->customers[0]->customer_name);
  EXPECT_EQ(names[1], manager->customers[1]->customer_name);
  EXPECT_EQ(names[2], manager->customers[2]->customer_name);
  EXPECT_EQ(manager->currCustomerIndex, 8) << "keeps counting past the list";

  auto only = manager->customers[1];
  // The index stands at 8, far past this list of one, so these are random draws with a single
  // possible result. The hunger must be filled up again each time although the record is the same.
  manager->customers = {only};
  for (int i = 0; i < 5; ++i) {
    manager->GetNextCustomer();
    EXPECT_EQ(manager->currentCustomer, only);
    EXPECT_EQ(manager->currentCustomerHunger, only->hunger);
  }
}

TEST_F(CustomerManagerTest, FeedingACustomerStillWalkingInStopsItWhereItIsUntilItIsPaid) {
  EnterHub();
  // Serve swaps the record and the hunger but leaves the customer already walking in. Two fish of
  // 60 are needed for 100: the first leaves 40 and no payment, the second uses it up.
  Serve(100, 40);
  CustomerMovement* customer = Customer();
  Seconds(0.5f);
  ASSERT_EQ(customer->currentState, State::Entering);
  GiveScaled(60);
  GiveScaled(60);
  manager->FeedCurrentCustomer();
  // Taken right after the request, before another frame runs, so any further step would show as a
  // difference.
  engine::Vec3 stopped = customer->transform().position();
  Seconds(2.1f);
  EXPECT_EQ(customer->currentState, State::Idle) << "nothing sends it on to its place";
  EXPECT_EQ(customer->transform().position(), stopped);
  Seconds(1.0f);
  EXPECT_EQ(customer->transform().position(), stopped);
  manager->FeedCurrentCustomer();
  Seconds(2.1f);
  EXPECT_EQ(customer->currentState, State::Leaving);
}

TEST_F(CustomerManagerTest, AMealStartedInTheFrameACustomerIsCreatedIsKept) {
  EnterHub();
  // A hunger of 50 is covered by the fish of 60, so the first meal completes the customer and the
  // fish of 30 is left for the next one.
  Serve(50, 10);
  WaitUntilSeated();
  GiveScaled(60);
  GiveScaled(30);
  manager->FeedCurrentCustomer();
  Seconds(2.05f);
  // The completion created the next customer this frame; it is fed before its first frame.
  ASSERT_FALSE(manager->isFeeding);
  // If the new customer's first frame set it walking again, this meal would be lost; isFeeding
  // would then stay true and later requests would be ignored.
  manager->FeedCurrentCustomer();
  Frames(1);
  ASSERT_NE(Customer(), nullptr);
  EXPECT_EQ(Customer()->currentState, State::Feeding);
  Seconds(2.05f);
  EXPECT_FALSE(manager->isFeeding) << "the meal ends";
}

TEST_F(CustomerManagerTest, APaymentDueWhileThePlayerIsAtTheFishTableAddsTheCoinsThen) {
  EnterHub();
  Serve(100, 90);
  WaitUntilSeated();
  GiveScaled(120);
  const int coins = BrawnManager::Instance().Coins();
  manager->FeedCurrentCustomer();
  // Kept for the check after the scene change, when Customer() already gives the next one.
  CustomerMovement* customer = Customer();
  engine::SceneManager::LoadSceneNow("FishScene");
  Frames(1);
  ASSERT_EQ(CustomerManager::Instance(), manager) << "the queue survives the scene change";
  EXPECT_FALSE(customer->spriteRenderers.front()->enabled()) << "hidden outside the hub";
  EXPECT_FALSE(manager->hungerCanvas->enabled());
  // The meal began in the hub and runs out here, so its timer and the payment must work while the
  // customer is hidden.
  Seconds(2.1f);
  EXPECT_EQ(BrawnManager::Instance().Coins(), coins + 90);
  EXPECT_EQ(customer->currentState, State::Leaving);
  // Back in the hub the new customer shows where it has walked to, and the hub's own copy of
  // the queue steps aside.
  engine::SceneManager::LoadSceneNow("GameScene");
  Frames(2);
  EXPECT_EQ(CustomerManager::Instance(), manager);
  EXPECT_EQ(world().FindObjectsOfType<CustomerManager>().size(), 1u);
  ASSERT_NE(Customer(), nullptr);
  EXPECT_TRUE(Customer()->spriteRenderers.front()->enabled());
  EXPECT_TRUE(manager->hungerCanvas->enabled());
}

class CustomerMovementTest : public FeedingFixture {};

// Eight units in two seconds is 4 units a second, and arrival means being within 0.1 of the goal.
// After 118 frames the customer is at about 7.87, still 0.13 short; the next frame brings it to
// about 7.93, which counts as there.
TEST_F(CustomerMovementTest, AnEightUnitWalkTakesTwoSecondsAndALeavingCustomerIsDestroyedOnArrival) {
  EnterHub();
  CustomerMovement* customer = Customer();
  customer->transform().SetPosition({0, 0});
  customer->feedingPos = {8, 0};
  customer->SetEntering();
  Seconds(1.0f);
  EXPECT_NEAR(customer->transform().position().x, 4, 0.01f);
  EXPECT_EQ(customer->currentState, State::Entering);
  Frames(58);
  EXPECT_EQ(customer->currentState, State::Entering) << "0.1 short of 8 after 1.97 s";
  Frames(2);
  EXPECT_EQ(customer->currentState, State::Idle);
  EXPECT_NEAR(customer->transform().position().x, 8, 0.1f);

  customer->leavePos = {4, 0};
  // About 4 units to go at the same speed, so one second. After 0.95 s it is still more than 0.1
  // away, and the next 0.1 s brings it within reach.
  customer->SetLeaving();
  Seconds(0.95f);
  EXPECT_FALSE(customer->gameObject().isDestroyed());
  Seconds(0.1f);
  // Asked through the manager's handle, because the plain pointer may not be used once the
  // customer is destroyed.
  EXPECT_EQ(manager->instantiatedCustomer.Get(), nullptr) << "destroyed once within 0.1 of leavePos";
}

TEST_F(CustomerMovementTest, AMealRaisesItsCompletionOnceOnTheFirstFrameAtLeastItsLength) {
  EnterHub();
  WaitUntilSeated();
  CustomerMovement* customer = Customer();
  int completions = 0;
  // Starts as Feeding so that Idle can only have been noted by the listener.
  State seen = State::Feeding;
  customer->OnFeedingComplete.Subscribe([&] {
    ++completions;
    seen = customer->currentState;
  });
  customer->SetFeeding(0.5f);
  Frames(29);  // 0.483 s
  EXPECT_EQ(completions, 0);
  Frames(1);  // 0.5 s summed
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seen, State::Idle) << "Idle before the listeners run";
  // A further second, twice the length of the meal, in which a timer left running would raise the
  // event again.
  Frames(60);
  EXPECT_EQ(completions, 1);
}

class FlightTest : public FeedingFixture {};

TEST_F(FlightTest, AThrowFromTheOriginToFourPassesTwoOneAtHalfTimeAndLandsExactly) {
  ArcFlight arc;
  arc.Begin({0, 0, 0}, {4, 0, 0});
  // Both ends lie at height 0, so the height of 1 halfway comes from the arc alone. At the end the
  // arc must add nothing, which is why the landing point is compared exactly.
  engine::Vec3 top = arc.PointAt(0.5f);
  EXPECT_FLOAT_EQ(top.x, 2);
  EXPECT_FLOAT_EQ(top.y, 1);
  EXPECT_EQ(arc.PointAt(1), (engine::Vec3{4, 0, 0}));

  EnterHub();
  MeatChunkManager* chunks = manager->meatChunkManager.Get();
  chunks->InstantiateMeatChunk("Prefabs/Feeding/MeatChunk0", {0, 0, 0}, {4, 0, 0});
  engine::GameObject* chunk = chunks->currentMeatChunk.Get();
  // Half of the one-second flight, so the chunk must be where the arc alone puts it at 0.5.
  Seconds(0.5f);
  EXPECT_NEAR(chunk->transform().position().x, 2, 0.01f);
  EXPECT_NEAR(chunk->transform().position().y, 1, 0.01f);
  Frames(30);  // 60 frames of 1/60 s sum to a hair under 1 s: it lands on the next
  EXPECT_TRUE(chunks->isMovingMeatChunk);
  Frames(1);
  EXPECT_EQ(chunk->transform().position(), (engine::Vec3{4, 0, 0}));
  EXPECT_FALSE(chunks->isMovingMeatChunk);
  EXPECT_EQ(Plays("Sounds/Eat"), 1u);
  Seconds(0.15f);
  EXPECT_NE(chunks->currentMeatChunk.Get(), nullptr) << "stays 0.2 s on the landing point";
  // 0.25 s since the landing in all, past the 0.2 s stay. From here only the manager's handle may
  // be asked, not the pointer taken above.
  Seconds(0.1f);
  EXPECT_EQ(chunks->currentMeatChunk.Get(), nullptr);
}

TEST_F(FlightTest, AFrameLongerThanTheFlightLandsInThatFrameWithOneSoundAndABagLandsSilently) {
  EnterHub();
  MeatChunkManager* chunks = manager->meatChunkManager.Get();
  BagOfMoneyManager* bags = manager->bagOfMoneyManager.Get();
  chunks->InstantiateMeatChunk("Prefabs/Feeding/MeatChunk1", {0, 0, 0}, {-3, 1, 0});
  // The bag takes its two points the other way round from the chunk: it is thrown from the second,
  // {1, 1, 0}, and lands on the first, {5, 0, 0}.
  bags->InstantiateBagOfMoney("Prefabs/Feeding/MoneyBag2", {5, 0, 0}, {1, 1, 0});
  EXPECT_EQ(bags->currentBagOfMoney->transform().position(), (engine::Vec3{1, 1, 0})) << "starts at the second point";
  // One frame of 1.5 s for a flight of 1 s. Progress has to stop at the end; carried on to 1.5,
  // both would be drawn beyond their landing points.
  world().Frame(1.5f);
  EXPECT_FALSE(chunks->isMovingMeatChunk);
  EXPECT_FALSE(bags->isMovingBagOfMoney);
  EXPECT_EQ(chunks->currentMeatChunk->transform().position(), (engine::Vec3{-3, 1, 0}));
  EXPECT_EQ(bags->currentBagOfMoney->transform().position(), (engine::Vec3{5, 0, 0}));
  // Half a second lets the 0.2 s stay run out for both. The single Eat sound is the chunk's, so
  // the bag has added none.
  Frames(30);
  EXPECT_EQ(Plays("Sounds/Eat"), 1u);
  EXPECT_EQ(Count("MoneyBag2"), 0u);
  EXPECT_EQ(Count("MeatChunk1"), 0u);
}

TEST_F(FlightTest, TheChunkWobblesBetweenMinusAndPlusItsAmount) {
  EnterHub();
  manager->meatChunkManager->InstantiateMeatChunk("Prefabs/Feeding/MeatChunk0", {}, {4, 0, 0});
  auto* wobble = manager->meatChunkManager->currentMeatChunk->GetComponent<RotateMeatChunk>();
  ASSERT_NE(wobble, nullptr);
  float lowest = 0, highest = 0;
  // 50 frames are 0.83 s, so the chunk is still in flight and the wobble can be read in every one
  // of them.
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    float z = wobble->transform().localEulerAngles().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
    // The expected angle uses the wobble's own phase, so it checks the sine and the 15 degrees
    // whatever the speed of the phase.
    EXPECT_NEAR(z, std::sin(wobble->wobbleTime) * 15.0f, 1e-3f);
  }
  EXPECT_GT(highest, 14.0f);  // the phase passes pi/2 after 0.79 s
  EXPECT_GE(lowest, -15.0f);
}

// Data faults, refused when the scene is read. Its own assets folder, with records of its own.
class FeedingDataTest : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    // The real records pass the same checks.
    for (const char* name : {"Customer0", "Customer1", "Customer2"}) {
      // Done before the assets folder is swapped, while the real records can still be found.
      EXPECT_NO_THROW(Records::Load<deckhand::Customer>(std::string("Records/Customers/") + name));
    }
    // Records are left out of the borrowed folders, so the ones these tests load are those they
    // write themselves.
    UseTempAssets({"prefabs", "sprites", "sounds", "ui", "settings"});
    WriteAsset("scenes/build.json", R"(["GameScene"])");
    WriteAsset("records/customers/Good.json", R"({"customer_name": "Good", "hunger": 10})");
  }
  // The settings are pasted into the component's object after a comma, so they must be one or more
  // JSON members without braces around them.
  void WriteHub(const std::string& managerSettings) {
    WriteAsset("scenes/GameScene.json", R"({"objects": [{"name": "Q", "components": [{"type": "CustomerManager", )" +
                                            managerSettings + "}]}]}");
    // A test may write the hub several times; without this, a later check could be answered from
    // the scene read before.
    engine::Resources::ClearCache();  // the scene file is read again
  }
};

TEST_F(FeedingDataTest, AnEmptyCustomerListIsRefusedAtLoadNamingTheSetting) {
  WriteHub(R"("customers": [])");
  try {
    engine::SceneManager::CheckScene("GameScene");
    // FAIL leaves the test at once. The message of the error must name both the setting and the
    // rule it breaks.
    FAIL() << "an empty list loads";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("customers"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("at least one"), std::string::npos) << e.what();
  }
}

TEST_F(FeedingDataTest, AnyCustomerRecordOfHungerZeroOrANegativeFeeIsRefusedNamingFileAndField) {
  struct Case {
    const char* body;
    const char* field;
  };
  // Gives each case its own file, so the file name in the message belongs to that case and no
  // earlier record can be returned from a cache. The third record leaves hunger out, and the error
  // must still be about moneyToGive.
  int n = 0;
  for (Case c : {Case{R"({"customer_name": "A", "hunger": 0})", "hunger"},
                 Case{R"({"customer_name": "A", "hunger": -5})", "hunger"},
                 Case{R"({"customer_name": "A", "moneyToGive": -1})", "moneyToGive"}}) {
    std::string name = "Bad" + std::to_string(n++);
    WriteAsset("records/customers/" + name + ".json", c.body);
    try {
      Records::Load<deckhand::Customer>("Records/Customers/" + name);
      // Unlike FAIL, this lets the remaining cases run.
      ADD_FAILURE() << c.body << " loads";
    } catch (const engine::DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}

TEST_F(FeedingDataTest, ATemplateListOfOtherThanThreeExistingTemplatesIsRefused) {
  // The same hub without either template list loads, so the refusals below come from the lists
  // that are added. The first list is one entry short; the second has three, but its last template
  // does not exist.
  WriteHub(R"("customers": ["Records/Customers/Good"])");
  EXPECT_NO_THROW(engine::SceneManager::CheckScene("GameScene"));
  WriteHub(R"("customers": ["Records/Customers/Good"],
      "meatChunkTemplates": ["Prefabs/Feeding/MeatChunk0", "Prefabs/Feeding/MeatChunk1"])");
  EXPECT_THROW(engine::SceneManager::CheckScene("GameScene"), engine::DataError);
  WriteHub(R"("customers": ["Records/Customers/Good"],
      "moneyBagTemplates": ["Prefabs/Feeding/MoneyBag0", "Prefabs/Feeding/MoneyBag1", "Prefabs/Nothing"])");
  EXPECT_THROW(engine::SceneManager::CheckScene("GameScene"), engine::DataError);
}

}  // namespace
}  // namespace deckhand::testing
