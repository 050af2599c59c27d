// The catch on the real loop: capacity, first-in first-out order, the wrong-queue refusals,
// clones that leave their kind alone, the text view, the HUD refresh and the single instance
// that keeps its catch across scene loads.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/brawn_manager.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "fishing/inventory_ui.h"
#include "fishing/player_inventory.h"
#include "fishing/records.h"
#include "fishing_fixture.h"
#include "ui/panels/game_panel.h"

namespace {

using deckhand::FishItem;
using deckhand::FishItemPtr;
using deckhand::InventoryUI;
using deckhand::PlayerInventory;

// Drives a live PlayerInventory through its two queues, one for unscaled and one for scaled fish,
// and watches what reaches the log, the text view, the HUD and the stored profile. Fish are built
// in memory by this helper, with no record behind them, except where the kept catch is tested,
// since that is stored by record path. Most tests share an inventory made by the fixture; the
// scene test lets its scenes bring their own. Changes made through the inventory's methods show up
// in the HUD and the profile, while the text view needs a frame to catch up.
FishItemPtr Fish(const std::string& name, bool scaled = false, int value = 0) {
  auto f = std::make_shared<FishItem>();
  f->fishName = name;
  f->scaled = scaled;
  f->value = value;
  return f;
}

class PlayerInventoryTest : public deckhand::testing::FishingFixture {
 protected:
  void SetUp() override {
    // The base fixture prepares the world, so it has to run before the inventory is created in it;
    // the frames after that let the component start.
    FishingFixture::SetUp();
    inventory = engine::World::Instance().CreateGameObject("PlayerInventory")->AddComponent<PlayerInventory>();
    Frames();
  }
  // Belongs to the world's object; nothing in the fixture deletes it.
  PlayerInventory* inventory = nullptr;
};

TEST_F(PlayerInventoryTest, EachQueueHoldsItsCapacityAndRefusesTheNextQuietly) {
  // Five is the capacity an inventory has when no scene sets another. Both queues are filled in
  // turn, which shows that each has its own count: ten fish go in and none is refused.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(inventory->AddUnScaledFish(Fish("u" + std::to_string(i))));
    EXPECT_TRUE(inventory->AddScaledFish(Fish("s" + std::to_string(i), true)));
  }
  EXPECT_TRUE(inventory->isUnscaledFishFull());
  EXPECT_TRUE(inventory->isScaledFishFull());
  EXPECT_FALSE(inventory->AddUnScaledFish(Fish("sixth")));
  EXPECT_FALSE(inventory->AddScaledFish(Fish("sixth", true)));
  EXPECT_EQ(inventory->GetUnscaledFishList().size(), 5u);
  EXPECT_EQ(inventory->GetScaledFishList().size(), 5u);
  // The last fish is still u4, so the refused sixth neither joined the queue nor pushed another
  // out.
  EXPECT_EQ(inventory->GetUnscaledFishList().back()->fishName, "u4");
  // The message after << is evaluated only when the check fails, that is when there is a line, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << "a full queue is no error: " << log.Lines().front().text;

  // Five fish against a limit of 3: the full check has to be "at least the limit", as a test for
  // equality would report room here.
  inventory->maxFishInInventory = 3;  // lowered by the scene below the count: still full
  EXPECT_TRUE(inventory->isUnscaledFishFull());
  EXPECT_FALSE(inventory->AddUnScaledFish(Fish("more")));
}

TEST_F(PlayerInventoryTest, FishLeaveInTheOrderTheyCame) {
  for (const char* name : {"A", "B", "C"}) inventory->AddUnScaledFish(Fish(name));
  for (const char* name : {"A", "B", "C"}) {
    // Takes the fish out as well as returning it: three calls empty the queue and the fourth gives
    // null.
    FishItemPtr next = inventory->getNextUnScaledFish();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->fishName, name);
    EXPECT_TRUE(log.Contains(std::string("Top fish: ") + name));
  }
  EXPECT_EQ(inventory->getNextUnScaledFish(), nullptr);
  EXPECT_FALSE(inventory->UnscaledHasFish());

  inventory->AddScaledFish(Fish("X", true, 40));
  inventory->AddScaledFish(Fish("Y", true, 70));
  // Looks at the head of the scaled queue without removing it: 40 while X is first, 70 once X has
  // been taken.
  EXPECT_EQ(inventory->GetTopFishValue(), 40);
  EXPECT_EQ(inventory->getNextScaledFish()->fishName, "X");
  EXPECT_EQ(inventory->GetTopFishValue(), 70);
  EXPECT_EQ(inventory->getNextScaledFish()->fishName, "Y");
  EXPECT_EQ(inventory->getNextScaledFish(), nullptr);
}

TEST_F(PlayerInventoryTest, AFishInTheWrongStateIsRefusedWithAnErrorLine) {
  struct Case {
    bool toScaled;
    FishItemPtr fish;
    const char* line;
  };
  // Each queue gets a fish in the wrong state and then a null one. Null must be caught before the
  // scaled flag is read.
  for (const Case& c : {Case{false, Fish("done", true), "Tried to add a scaled fish to unscaled inventory"},
                        Case{true, Fish("fresh", false), "Tried to add a UnScaled fish to Scaled inventory"},
                        Case{false, nullptr, "Tried to add no fish"}, Case{true, nullptr, "Tried to add no fish"}}) {
    // Cleared for each case so that the count of exactly one line below belongs to this call
    // alone.
    log.Clear();
    bool added = c.toScaled ? inventory->AddScaledFish(c.fish) : inventory->AddUnScaledFish(c.fish);
    EXPECT_FALSE(added) << c.line;
    ASSERT_EQ(log.Lines().size(), 1u) << c.line;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
  }
  EXPECT_TRUE(inventory->GetUnscaledFishList().empty());
  EXPECT_TRUE(inventory->GetScaledFishList().empty());
}

TEST_F(PlayerInventoryTest, ACloneIsFreshAndChangingItLeavesTheKind) {
  // The kind is marked scaled on purpose: only then does an unscaled clone show that Clone resets
  // the flag instead of copying it, while value, camSize and helpText are carried over.
  FishItemPtr kind = Fish("Tuna", true, 12);
  kind->camSize = 9;
  kind->helpText = "slowly";
  FishItemPtr caught = kind->Clone();
  EXPECT_FALSE(caught->scaled);
  EXPECT_EQ(caught->value, 12);
  EXPECT_FLOAT_EQ(caught->camSize, 9);
  EXPECT_EQ(caught->helpText, "slowly");
  ASSERT_TRUE(inventory->AddUnScaledFish(caught));

  FishItemPtr onTable = inventory->getNextUnScaledFish();
  onTable->scaled = true;
  // The fish has been through the queue by now, so this also shows that adding and taking it does
  // not tie it back to its kind, whose value stays 12.
  onTable->value = 300;
  EXPECT_TRUE(kind->scaled);
  EXPECT_EQ(kind->value, 12);
}

TEST_F(PlayerInventoryTest, TheTextViewShowsTheNextFishOnlyWhenThereIsOne) {
  deckhand::BrawnManager::Instance().SetCoins(250);
  engine::GameObject* view = engine::World::Instance().CreateGameObject("InventoryText");
  auto* text = view->AddComponent<engine::Text>();
  auto* ui = view->AddComponent<InventoryUI>();
  inventory->AddUnScaledFish(Fish("A"));
  Frames();
  // With no scaled fish the value reads 0 and, as the next line shows, the view drops the whole
  // "Value of Next Fish" line instead of printing a zero.
  EXPECT_EQ(inventory->GetTopFishValue(), 0);
  EXPECT_EQ(text->text, "Money: $250\nUnscaled Fish: 1 / 5\nScaled Fish: 0 / 5");

  inventory->AddScaledFish(Fish("B", true, 35));
  Frames();
  EXPECT_EQ(text->text, "Money: $250\nUnscaled Fish: 1 / 5\nScaled Fish: 1 / 5\nValue of Next Fish: 35");

  ui->displayAllItems = false;
  // A marker text: taking the scaled fish changes what the view would show, so the marker survives
  // only if the view does not write at all.
  text->text = "left alone";
  inventory->getNextScaledFish();
  Frames();
  EXPECT_EQ(text->text, "left alone");
}

// The HUD that is open shows the new count at once; no HUD is made for it.
TEST_F(PlayerInventoryTest, AddingRefreshesAnOpenHudAndMakesNone) {
  inventory->AddUnScaledFish(Fish("A"));
  // FindPanel looks for a panel without creating one, unlike ShowPanel, so null here means that
  // adding the fish made no HUD.
  EXPECT_EQ(deckhand::UIManager::Instance().FindPanel("GamePanel"), nullptr);

  auto* hud = deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  ASSERT_NE(hud, nullptr);
  Seconds(0.5f);
  ASSERT_TRUE(hud->fishCount && hud->scaledCount);
  EXPECT_EQ(hud->fishCount->text, "1");
  // No frame runs between these calls and the checks, so the labels must be updated inside the add
  // calls themselves.
  inventory->AddUnScaledFish(Fish("B"));
  inventory->AddScaledFish(Fish("C", true));
  EXPECT_EQ(hud->fishCount->text, "2");
  EXPECT_EQ(hud->scaledCount->text, "1");
}

// Kept apart from PlayerInventoryTest because that fixture already makes an inventory, which would
// take the place of the one the Hub scene should bring.
class PlayerInventoryScenes : public deckhand::testing::FishingFixture {};

TEST_F(PlayerInventoryScenes, ASecondInventoryDestroysItselfAndTheCatchSurvivesSceneLoads) {
  UseTempAssets({"sprites"});
  WriteAsset("scenes/build.json", R"(["Hub", "Table"])");
  WriteAsset("scenes/Hub.json",
             R"({"objects": [{"name": "PlayerInventory", "components": [{"type": "PlayerInventory", "maxFishInInventory": 4}]}]})");
  // A scene with no inventory of its own, so whatever is found after it loads was carried over.
  WriteAsset("scenes/Table.json", R"({"objects": [{"name": "Table"}]})");

  engine::SceneManager::LoadSceneNow("Hub");
  Frames();
  PlayerInventory* first = PlayerInventory::Instance();
  ASSERT_NE(first, nullptr);
  first->AddUnScaledFish(Fish("Sardine"));

  engine::SceneManager::LoadSceneNow("Table");
  Frames();
  engine::SceneManager::LoadSceneNow("Hub");  // brings a second inventory
  Frames();
  // The earlier instance wins, not the newer one; were it the other way round, the catch would go
  // with the old object.
  EXPECT_EQ(PlayerInventory::Instance(), first);
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<PlayerInventory>(true).size(), 1u);
  ASSERT_EQ(first->GetUnscaledFishList().size(), 1u);
  EXPECT_EQ(first->GetUnscaledFishList()[0]->fishName, "Sardine");
  // The limit comes from the Hub scene's data, not from the default of 5.
  EXPECT_EQ(first->maxFishInInventory, 4);
}

TEST_F(PlayerInventoryTest, TheKeptCatchComesBackAndWhatCannotBeReadIsLeftOut) {
  deckhand::BrawnManager& profile = deckhand::BrawnManager::Instance();
  struct Case {
    const char* stored;
    std::size_t unscaled, scaled;
  };
  // In the first case one of four unscaled entries survives: the others have an unknown record, no
  // kind, and a text where the number belongs. A bad entry costs just itself, while text that is
  // no JSON, or lists of the wrong type, give empty queues and no exception.
  const Case cases[] = {
      {R"({"unscaled":[{"kind":"Records/Fish/Sardine","value":3},{"kind":"Records/Fish/Nope","value":1},)"
       R"({"value":2},{"kind":"Records/Fish/Sardine","value":"x"}],"scaled":[{"kind":"Records/Fish/Sardine","value":9}]})",
       1, 1},
      {"not json at all", 0, 0},
      {R"({"unscaled":7,"scaled":null})", 0, 0},
  };
  for (const Case& c : cases) {
    // Emptied directly so that the counts below come from this restore alone.
    inventory->unscaledFish.clear();
    inventory->scaledFish.clear();
    profile.SetHold(c.stored);
    inventory->RestoreHold();
    EXPECT_EQ(inventory->unscaledFish.size(), c.unscaled) << c.stored;
    EXPECT_EQ(inventory->scaledFish.size(), c.scaled) << c.stored;
  }
  // The last case left both queues empty, so the good one is restored again to look at the fish
  // themselves.
  inventory->unscaledFish.clear();
  inventory->scaledFish.clear();
  profile.SetHold(cases[0].stored);
  inventory->RestoreHold();
  EXPECT_EQ(inventory->unscaledFish.front()->value, 3);
  // The stored entries carry no scaled flag; it follows from the list an entry is in. The value is
  // the stored one.
  EXPECT_FALSE(inventory->unscaledFish.front()->scaled);
  EXPECT_TRUE(inventory->scaledFish.front()->scaled);
  EXPECT_EQ(inventory->scaledFish.front()->value, 9);

  // Each change is written through: a caught fish and the one on the table are in the profile.
  inventory->AddUnScaledFish(deckhand::Records::Load<FishItem>("Records/Fish/Sardine")->Clone());
  // Cloned because Load returns the record that is shared by all users, and this fish must be free
  // to change.
  inventory->SetOnTable(deckhand::Records::Load<FishItem>("Records/Fish/Sardine")->Clone());
  auto kept = nlohmann::json::parse(profile.Hold());
  // Three are one restored, one just caught and the one on the table, which is kept among the
  // unscaled fish so that it is not lost. The scaled list stays at its single fish.
  EXPECT_EQ(kept["unscaled"].size(), 3u) << kept.dump();
  EXPECT_EQ(kept["scaled"].size(), 1u);
  EXPECT_EQ(kept["scaled"][0]["value"], 9);
}

}  // namespace
