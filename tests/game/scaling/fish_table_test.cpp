// The fish table on the real loop: the game's own "FishScene" loaded with a caught sardine (20
// scales worth 2 each) and the kitchen knife (damage 1, rated 1500 px/s). Contacts are made by
// putting the knife's body where a swipe would take it and running physics steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/host_link.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "fishing/player_inventory.h"
#include "fishing/records.h"
#include "hub/player_movement.h"
#include "scaling/confirm_done_ui.h"
#include "scaling/display_mouse_speed.h"
#include "scaling/done_scaling_button.h"
#include "scaling/knife_movement.h"
#include "scaling/mouse_speed.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "ui/panels/fish_done_panel.h"
#include "ui/panels/fish_panel.h"
#include "ui/ui_manager.h"

namespace deckhand::testing {
namespace {

// These tests run the scaling scene with a real inventory, physics and UI, and check the scores,
// the panel text and the stored fish. A test fills the inventory with Catch, loads the scene with
// OpenTable, then takes scales off through Touch or writes the fields it needs. Catch comes before
// OpenTable, because the table takes its fish from that inventory as it loads. The lookup helpers
// search again at each call, so they follow a scene change, while a reference kept from before a
// load does not.
class FishTableTest : public ::testing::Test {
 protected:
  // Also called by hand in tests that loop over cases, right after another reset, so each case
  // gets a newly built engine. The fixed seed makes draws repeat from run to run.
  void SetUp() override {
    engine::ResetForTests();
    engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
    engine::Screen::SetSize(1280, 720);
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    engine::EventSystem::Install();
    engine::InstallPhysics();
    engine::InstallTweens();
    engine::Random::Seed(11);
    LanguageManager::mLanguage = Language::English;
  }
  void TearDown() override { engine::ResetForTests(); }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Instance().Frame(1.0f / 60.0f);
  }
  // Rounds to the nearest whole frame: 1.3 s is 78 frames, 0.5 s is 30.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // The catch on an object that lives across loads, holding `fish` caught fish.
  PlayerInventory* Catch(std::vector<std::string> kinds) {
    // Has to exist before the table loads. An empty list still makes the inventory, for tests that
    // add their own fish.
    engine::GameObject* holder = engine::World::Instance().CreateGameObject("PlayerInventory");
    auto* inventory = holder->AddComponent<PlayerInventory>();
    // A clone per entry keeps the fish apart: marking one as scaled or changing its value leaves
    // the others of its kind alone.
    for (const auto& kind : kinds) inventory->AddUnScaledFish(Records::Load<FishItem>("Records/Fish/" + kind)->Clone());
    return inventory;
  }
  // The table with its fish slid in and its scales awake past their grace time.
  void OpenTable(bool pastGrace = true) {
    // The two frames let the new scene's objects set themselves up before anything is looked up. A
    // further 1.3 s outlasts the scales' grace time of 1.2 s; passing false skips that wait, for
    // tests about the grace time itself or those that touch no scale.
    engine::SceneManager::LoadSceneNow("FishScene");
    Frames(2);
    if (pastGrace) Seconds(1.3f);
  }
  // Dereferences without a check, so call it after OpenTable.
  static ScalingSceneManager& Table() { return *ScalingSceneManager::Find(); }
  static KnifeMovement& Knife() { return *engine::World::Instance().FindObjectOfType<KnifeMovement>(); }
  static MouseSpeed& Meter() { return *MouseSpeed::Find(); }
  // Passing true includes inactive scales. A scale that has come off stays in the list, so indices
  // keep their meaning and the ones taken off can be counted.
  static std::vector<ScaleHealth*> Scales() {
    return Table().instantiatedFish->GetComponentsInChildren<ScaleHealth>(true);
  }
  static std::string PanelValue() {
    return UIManager::Instance().GetPanel<FishPanel>()->scaledCount->text;
  }
  // One contact: the knife leaves, then comes to rest with its centre at `offset` from the scale.
  static void Touch(ScaleHealth& scale, engine::Vec2 offset = {0, 0}) {
    // Reads the scale's position first, then parks the knife at (30, 30), far from the fish, for
    // two frames so that an earlier contact ends. Without that, a knife already inside the scale
    // would not enter it again, and staying inside counts nothing. A negative x offset puts the
    // knife's centre to the left of the scale's.
    engine::Vec3 p = scale.transform().position();
    Knife().transform().SetPosition({30, 30, 0});
    Frames(2);
    Knife().transform().SetPosition({p.x + offset.x, p.y + offset.y, 0});
    Frames(2);
  }

  engine::LogCapture log;
};

TEST_F(FishTableTest, TwentyScalesWorthTwoCountUpInTheRowsAndOnThePanel) {
  Catch({"Sardine"});
  OpenTable();
  EXPECT_TRUE(log.Contains("Top fish: Sardine"));
  EXPECT_EQ(Table().numOfScales, 20);
  // GetNumOfScales gives the worth of the scales, 20 x 2 = 40, while numOfScales is their bare
  // count.
  EXPECT_EQ(Table().GetNumOfScales(), 40);
  EXPECT_EQ(PanelValue(), "0/40");
  auto scales = Scales();
  ASSERT_EQ(scales.size(), 20u);
  // Six scales from the middle row, each a contact of its own.
  for (int i = 8; i < 14; ++i) Touch(*scales[i], {-0.05f, 0});
  // The expected total is worked out from the scales that really went off, since one contact can
  // reach a neighbour. Seven scales off would give 14 and "14/40".
  int off = 0;
  for (ScaleHealth* s : Scales()) off += s->gameObject().activeSelf() ? 0 : 1;
  EXPECT_EQ(Table().totalValue, 2 * off);
  ASSERT_GE(off, 6) << "the knife's blade also takes neighbours off";
  EXPECT_EQ(PanelValue(), std::to_string(2 * off) + "/40");
  EXPECT_TRUE(log.Contains("挂到的鱼鳞数量:" + std::to_string(2 * off)));
  // The count also stands in the card's own row, a text apart from the panel's, and both have to
  // agree.
  auto* stats = engine::World::Instance().Find("FishCanvas/FishCard/ScalesRow/sceneScales");
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->GetComponent<engine::Text>()->text, std::to_string(2 * off) + "/40");
}

TEST_F(FishTableTest, ExactlySixScalesShowTwelveOfForty) {
  Catch({"Sardine"});
  OpenTable();
  auto scales = Scales();
  // Despawn skips the knife, so no neighbour goes along and the total is exactly 6 x 2 = 12.
  for (int i = 0; i < 6; ++i) scales[i]->Despawn();
  // The panel's text is read after a frame, which gives it time to take up the new total.
  Frames(1);
  EXPECT_EQ(PanelValue(), "12/40");
}

TEST_F(FishTableTest, FinishingStoresTheScrapedValueButNeverLessThanFive) {
  struct Case {
    int total, stored;
  };
  // Below, at and above nothing scraped: 0 and 3 are both raised to the floor of 5, while 12 is
  // stored as it is.
  for (Case c : {Case{0, 5}, Case{3, 5}, Case{12, 12}}) {
    SCOPED_TRACE(c.total);
    engine::ResetForTests();
    SetUp();
    PlayerInventory* inventory = Catch({"Sardine"});
    // No scale is touched here, so the grace time need not run out.
    OpenTable(false);
    // Written straight into the table, so the case does not depend on which scales a knife would
    // reach.
    Table().totalValue = c.total;
    Table().SetFishScaledValue();
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_TRUE(inventory->scaledFish[0]->scaled);
    EXPECT_EQ(inventory->scaledFish[0]->value, c.stored);
    EXPECT_EQ(Table().totalValue, 0);
    EXPECT_TRUE(log.Contains("清空鱼鳞数量"));
    Frames(1);
    EXPECT_EQ(PanelValue(), "0/40");
    // The table has already given its fish away, so a second call must add no second entry.
    Table().SetFishScaledValue();
    EXPECT_EQ(inventory->scaledFish.size(), 1u) << "a fish is finished once";
  }
}

TEST_F(FishTableTest, ContactsInTheGraceTimeAndFromTheRightDoNothing) {
  Catch({"Sardine"});
  OpenTable(false);
  ScaleHealth& early = *Scales()[9];
  // With a chance of 1 a counted contact could not fail to break the scale, so an unbroken one
  // proves the contact was ignored.
  early.breakScaleChance = 1;
  Meter().mouseSpeed = 5000;  // far over the knife's speed: a counted contact would break it
  // Touch takes four frames and the table has run two, about 0.1 s in all, well inside the 1.2 s
  // of grace.
  Touch(early);
  EXPECT_FALSE(early.isBroken);
  EXPECT_TRUE(early.gameObject().activeSelf());
  // Index 9 is still the same scale afterwards, with its chance of 1 and the meter at 5000. The
  // two contacts below therefore differ in the side they come from, and the one from the left
  // breaks it.
  Seconds(1.3f);
  // The blade's nearest point right of the centre: neither break nor damage.
  ScaleHealth& right = *Scales()[9];
  Touch(right, {0.9f, 0});
  EXPECT_FALSE(right.isBroken);
  EXPECT_TRUE(right.gameObject().activeSelf());
  EXPECT_EQ(right.durability, 1);
  // The same contact from the left breaks it.
  Touch(right, {-0.7f, 0});
  EXPECT_TRUE(right.isBroken);
}

TEST_F(FishTableTest, OverSpeedBreaksOnTheSeededDrawAndABrokenScaleStaysRedAndWorthless) {
  Catch({"Sardine"});
  OpenTable();
  std::vector<ScaleHealth*> scales = Scales();
  int broken = 0;
  // Each seed uses a scale of its own, 1 to 8, because a scale that broke or came off cannot be
  // tried again.
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    ScaleHealth& s = *scales[seed];
    engine::Random::Seed(seed);
    // Reads the first value this seed gives, so the test knows in advance what the contact will
    // draw.
    float draw = engine::Random::Value();
    engine::Random::Seed(seed);
    // Just over the knife's rated 1500, so the contact makes a break draw.
    Meter().mouseSpeed = 1600;
    s.ApplyDamage(0);  // nothing: damage goes through contacts
    engine::Vec3 p = s.transform().position();
    // Alone under the knife: the others in its way are taken out first.
    for (ScaleHealth* other : scales)
      if (other != &s) other->enableColliderAfter = 1e6f;
    Knife().transform().SetPosition({30, 30, 0});
    Frames(2);
    // Seeded again right before the contact, so that draws made in the frames in between cannot
    // shift the sequence.
    engine::Random::Seed(seed);
    Knife().transform().SetPosition({p.x, p.y, 0});
    Frames(2);
    // Back to the normal delay. The table has been open longer than 1.2 s, so these scales are
    // awake again at once.
    for (ScaleHealth* other : scales) other->enableColliderAfter = 1.2f;
    SCOPED_TRACE(seed);
    // The draw is compared with the default break chance of 0.4, the limit included: 0.4 breaks,
    // 0.41 does not.
    EXPECT_EQ(s.isBroken, draw <= 0.4f);
    if (s.isBroken) {
      ++broken;
      EXPECT_TRUE(s.gameObject().activeSelf());
      EXPECT_EQ(s.spriteRenderer->color, (engine::Color{1, 0, 0, 1}));
    } else {
      EXPECT_FALSE(s.gameObject().activeSelf()) << "not broken: the contact took it off";
    }
  }
  int off = 0;
  // A broken scale stays active and so is left out of this count, as it must be left out of the
  // total.
  for (ScaleHealth* other : scales) off += other->gameObject().activeSelf() ? 0 : 1;
  EXPECT_EQ(Table().totalValue, 2 * off) << "broken scales are worth nothing";
  // Both outcomes have to occur among the eight seeds, or one branch of the loop above would have
  // gone untested.
  EXPECT_GT(broken, 0);
  EXPECT_LT(broken, 8);
  // A broken scale never comes off.
  for (ScaleHealth* s : scales)
    if (s->isBroken) {
      // At speed 0 no new break is possible, so this is the ordinary contact that would take a
      // whole scale off.
      Meter().mouseSpeed = 0;
      for (ScaleHealth* other : scales)
        if (other != s) other->enableColliderAfter = 1e6f;
      int before = Table().totalValue;
      Touch(*s);
      EXPECT_TRUE(s->gameObject().activeSelf());
      EXPECT_EQ(Table().totalValue, before);
      // One broken scale is enough, and the others were put to sleep for it.
      break;
    }
}

TEST_F(FishTableTest, AtTheRatedSpeedNothingIsDrawn) {
  Catch({"Sardine"});
  OpenTable();
  ScaleHealth& s = *Scales()[9];
  s.breakScaleChance = 1;
  // Exactly the knife's rating. The comparison is strict, so 1500 is not too fast while 1600 in
  // the test above is.
  Meter().mouseSpeed = 1500;
  engine::Random::Seed(3);
  float first = engine::Random::Value();
  engine::Random::Seed(3);
  s.Despawn();  // out of the way: test the draw on a neighbour
  ScaleHealth& n = *Scales()[10];
  n.breakScaleChance = 1;
  // Seeded after the Despawn, so from here a draw can come from nothing but the touch and its
  // frames.
  engine::Random::Seed(3);
  Touch(n);
  EXPECT_FALSE(n.isBroken);
  // If the contact had drawn, this call would return the seed's second value instead of the first.
  EXPECT_EQ(engine::Random::Value(), first) << "no draw was made at exactly the rated speed";
}

TEST_F(FishTableTest, DurabilityThreeNeedsThreePassesOfDamageOneAndOneOfDamageThree) {
  Catch({"Sardine"});
  OpenTable();
  for (int damage : {1, 3}) {
    SCOPED_TRACE(damage);
    // The second round needs a fresh scale, since the first one has come off. Index 19 is far
    // enough along that the first round leaves it in place, which the next line asserts.
    ScaleHealth& s = *Scales()[damage == 1 ? 9 : 19];
    ASSERT_TRUE(s.gameObject().activeSelf());
    s.durability = 3;
    Knife().knifeDamage = damage;
    int passes = 0;
    // The limit of five ends the loop if damage stops counting; the check on passes then fails
    // instead of the test hanging.
    while (s.gameObject().activeSelf() && passes < 5) {
      engine::Vec3 p = s.transform().position();
      Knife().transform().SetPosition({30, 30, 0});
      Frames(2);
      Knife().transform().SetPosition({p.x, p.y, 0});
      Frames(2);
      ++passes;
      // Staying inside counts nothing more.
      Frames(10);
    }
    EXPECT_EQ(passes, damage == 1 ? 3 : 1);
  }
}

TEST_F(FishTableTest, TheMeterHoldsAPeakForAFifthOfASecond) {
  Catch({"Sardine"});
  OpenTable();
  float x = 200;
  // Landing the pointer makes the meter read a jump, which would hide the flick below, so it gets
  // half a second to pass out of the window.
  engine::Input::FeedPointerDown(0, {x, 400});
  Seconds(0.5f);  // the landing's jump has been let go
  std::vector<float> reported;
  // One flick frame at 2500 px/s, then a slow 300 px/s.
  x += 2500.0f / 60;
  // About 41.7 px in one frame of 1/60 s gives 2500 px/s; the slow part moves 5 px a frame for
  // 300.
  engine::Input::FeedPointerMove(0, {x, 400});
  Frames(1);
  EXPECT_NEAR(Meter().mouseSpeed, 2500, 1);
  for (int i = 0; i < 20; ++i) {
    x += 300.0f / 60;
    engine::Input::FeedPointerMove(0, {x, 400});
    Frames(1);
    reported.push_back(Meter().mouseSpeed);
  }
  // Held for 0.2 s of samples (12 frames at 60 Hz), then the speed of the moment.
  EXPECT_NEAR(reported[10], 2500, 1);
  EXPECT_NEAR(reported[13], 300, 1);
  EXPECT_NEAR(reported.back(), 300, 1);
  // The knife followed the finger through the camera.
  engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({x, 400, 0});
  EXPECT_NEAR(Knife().transform().position().x, world.x, 1e-3);
  // No touch: the knife stays and the speed keeps its last value.
  engine::Input::FeedPointerUp(0, {x, 400});
  Frames(3);
  float last = Meter().mouseSpeed;
  Frames(30);
  EXPECT_EQ(Meter().mouseSpeed, last);
}

TEST_F(FishTableTest, TheOverlaysBucketsAreStrictAndCumulative) {
  // The overlay needs no table. Its text is wired by hand and samples are passed in directly, so
  // no pointer or frame time is involved.
  engine::GameObject* o = engine::World::Instance().CreateGameObject("Overlay");
  auto* text = engine::World::Instance().CreateGameObject("Text", &o->transform())->AddComponent<engine::Text>();
  auto* overlay = o->AddComponent<DisplayMouseSpeed>();
  overlay->speedText = text;
  // 800 is not over 800, so the lowest bucket stays at 0.
  overlay->Sample(800);
  EXPECT_EQ(overlay->over800Count, 0);
  // One sample counts in each bucket it exceeds: 2000 adds one to 800, 1200, 1400 and 1600, but
  // not to 2000.
  overlay->Sample(2000);
  EXPECT_EQ(overlay->over800Count + overlay->over1200Count + overlay->over1400Count + overlay->over1600Count, 4);
  EXPECT_EQ(overlay->over2000Count, 0);
  overlay->Sample(2000.5f);
  EXPECT_EQ(overlay->over2000Count, 1);
  // Brings the counts to their final state: 2000, 2000.5 and 1500 are over 1400, two of them over
  // 1600 and one over 2000. The highest speed stays at 2000.50 while the current one drops.
  overlay->Sample(1500);
  EXPECT_EQ(text->text,
            "Highest Speed: 2000.50 | Current Speed: 1500.00\nOver 800: 3 | Over 1200: 3 | Over 1400: 3 | "
            "Over 1600: 2 | Over 2000: 1");
}

TEST_F(FishTableTest, WithAnEmptyCatchNextFishIsHiddenInBothAndDoesNothing) {
  // The one sardine lies on the table, so no other fish is waiting.
  PlayerInventory* inventory = Catch({"Sardine"});
  OpenTable();
  UIManager::Instance().ShowPanel<FishDonePanel>();
  Frames(2);
  auto* panel = UIManager::Instance().GetPanel<FishDonePanel>();
  EXPECT_FALSE(panel->nextFishButton->gameObject().activeSelf());
  // The knife stands still while the panel is open; the meter goes on.
  engine::Vec3 rest = Knife().transform().position();
  // Far from the knife, so a knife that still followed the pointer would visibly move.
  engine::Input::FeedPointerDown(0, {900, 300});
  Frames(3);
  EXPECT_EQ(Knife().transform().position(), rest);
  EXPECT_GT(Meter().mouseSpeed, 0);
  engine::Input::FeedPointerUp(0, {900, 300});
  // Called directly because the button is hidden. The handler itself has to refuse when no fish
  // waits, since hiding the button does not stop such a call.
  panel->OnNextFish();
  // Enough frames for a finish or a scene load to show up if one had been started.
  Frames(40);
  EXPECT_TRUE(inventory->scaledFish.empty()) << "nothing finished";
  EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
  EXPECT_FALSE(Table().finished());

  engine::World::Instance().Find("FishCanvas/DoneArea/DoneScalingButton")->GetComponent<DoneScalingButton>()
      ->OnDoneButtonClick();
  auto* dialog = engine::World::Instance().FindObjectOfType<ConfirmDoneUI>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->nextFishButton->gameObject().activeSelf());
  // The dialog still closes on this call, but the fish stays on the table and is not stored.
  dialog->OnNextFish();
  Frames(1);
  EXPECT_EQ(engine::World::Instance().FindObjectOfType<ConfirmDoneUI>(), nullptr);
  EXPECT_TRUE(inventory->scaledFish.empty());
}

TEST_F(FishTableTest, CancelAndBackKeepTheFishUnfinishedWithItsValue) {
  PlayerInventory* inventory = Catch({"Sardine", "Salmon"});
  OpenTable();
  // One scale off makes the value 2, which has to survive both the cancel and the back button.
  Scales()[0]->Despawn();
  UIManager::Instance().ShowPanel<FishDonePanel>();
  Frames(2);
  auto* panel = UIManager::Instance().GetPanel<FishDonePanel>();
  EXPECT_TRUE(panel->nextFishButton->gameObject().activeSelf()) << "a salmon waits";
  panel->cancelBtn->onClick.Invoke();
  // Lets the panel fade out before the other dialog is opened.
  Frames(40);
  EXPECT_EQ(Table().totalValue, 2);
  EXPECT_TRUE(inventory->scaledFish.empty());
  engine::World::Instance().Find("FishCanvas/DoneArea/DoneScalingButton")->GetComponent<DoneScalingButton>()
      ->OnDoneButtonClick();
  auto* dialog = engine::World::Instance().FindObjectOfType<ConfirmDoneUI>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->nextFishButton->gameObject().activeSelf());
  dialog->backButton->onClick.Invoke();
  Frames(1);
  EXPECT_TRUE(log.Contains("Back clicked!"));
  EXPECT_EQ(Table().totalValue, 2);
  EXPECT_TRUE(inventory->scaledFish.empty());
  // The next fish: this one stored, the salmon on a fresh table.
  UIManager::Instance().ShowPanel<FishDonePanel>();
  Frames(2);
  panel = UIManager::Instance().GetPanel<FishDonePanel>();
  panel->nextFishButton->onClick.Invoke();
  Frames(3);
  ASSERT_EQ(inventory->scaledFish.size(), 1u);
  // The scraped value of 2 is raised to the floor of 5 when the fish is stored.
  EXPECT_EQ(inventory->scaledFish[0]->value, 5);
  // Table() looks the manager up again and finds the one of the newly loaded scene, with the
  // salmon's 34 scales at 4 each, worth 136.
  EXPECT_EQ(Table().fish->fishName, "Salmon");
  EXPECT_EQ(Table().GetNumOfScales(), 34 * 4);
}

TEST_F(FishTableTest, AFullScaledCatchNeverLosesTheFish) {
  PlayerInventory* inventory = Catch({"Tuna", "Sardine"});
  // Fills the scaled catch to its limit, so there is no place for the tuna when it is finished.
  for (int i = 0; i < inventory->maxFishInInventory; ++i) {
    auto done = Records::Load<FishItem>("Records/Fish/Sardine")->Clone();
    done->scaled = true;
    inventory->AddScaledFish(done);
  }
  OpenTable();
  // Keeps a hold on the fish itself, so the check below can tell that the same object came back
  // and not a copy.
  FishItemPtr tuna = Table().fish;
  tuna->value = 0;
  Scales()[0]->Despawn();
  Table().SetFishScaledValue();
  EXPECT_TRUE(log.Contains("The scaled catch is full: Tuna goes back to the unscaled catch, unscaled"));
  ASSERT_EQ(inventory->unscaledFish.size(), 2u);
  // It returns to the front, ahead of the sardine, and so is the next one up again.
  EXPECT_EQ(inventory->unscaledFish[0], tuna);
  EXPECT_FALSE(tuna->scaled);
  EXPECT_EQ(inventory->scaledFish.size(), 5u);
}

TEST_F(FishTableTest, TheScalingStationStaysClosedWhileTheScaledCatchIsFull) {
  PlayerInventory* inventory = Catch({"Sardine"});
  auto* player = engine::World::Instance().CreateGameObject("Player")->AddComponent<PlayerMovement>();
  player->BeginScaling();
  EXPECT_TRUE(engine::SceneManager::HasPendingLoad()) << "room in the scaled catch: the table opens";
  // Drops the load requested above; otherwise the checks for no pending load would see that one.
  engine::SceneManager::Reset();
  for (int i = 0; i < inventory->maxFishInInventory; ++i) {
    auto done = Records::Load<FishItem>("Records/Fish/Sardine")->Clone();
    done->scaled = true;
    inventory->AddScaledFish(done);
  }
  for (Language language : {Language::English, Language::Chinese}) {
    LanguageManager::mLanguage = language;
    log.Clear();
    player->BeginScaling();
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    const auto& sent = engine::Host::Link().sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().command, "ADShowAlert");
    EXPECT_EQ(sent.back().parameter, language == Language::Chinese ? "鱼篓里刮好的鱼已经满了，先去喂饱顾客吧！"
                                                                   : "Your scaled fish are piling up: feed the customers first!");
    // Once per press: holding enter does not repeat it.
    std::size_t count = sent.size();
    // The second call comes without an Update in between, as it would while the key is held, so
    // the number of sent messages must not change.
    player->BeginScaling();
    EXPECT_EQ(engine::Host::Link().sent().size(), count);
    // Without this the second language's first call would still count as the same press and send
    // no alert.
    player->Update();  // no HUD: not held, the next press may tell again
  }
}

TEST_F(FishTableTest, AFishWithoutABodyOrScalesStillFinishesAtFive) {
  auto plain = std::make_shared<FishItem>();
  plain->fishName = "Plain";
  plain->scaleValue = 3;
  // The two cases stop at different points: the first fish names no body at all, the second names
  // one that loads but has no scales in it.
  auto noScales = std::make_shared<FishItem>();
  noScales->fishName = "Bare";
  noScales->scalingTemplate = "Prefabs/Scaling/Scale";  // a template without a "scales" group
  for (const FishItemPtr& kind : {plain, noScales}) {
    SCOPED_TRACE(kind->fishName);
    // The two fish are plain shared items outside the engine, so they outlive the reset between
    // cases.
    engine::ResetForTests();
    SetUp();
    PlayerInventory* inventory = Catch({});
    inventory->AddUnScaledFish(kind->Clone());
    OpenTable();
    EXPECT_TRUE(log.Contains(kind == plain ? "The fish has no scaling body (scalingTemplate): Plain"
                                           : "Scales group not found in the fish's body: Prefabs/Scaling/Scale"));
    // With no scales the worth is 0, whatever scaleValue says: the plain fish's 3 is multiplied by
    // nothing.
    EXPECT_EQ(Table().GetNumOfScales(), 0);
    EXPECT_EQ(PanelValue(), "0/0");
    // Finishing still works with nothing to scrape, and the floor lifts the stored value from 0 to
    // 5.
    Table().SetFishScaledValue();
    ASSERT_EQ(inventory->scaledFish.size(), 1u);
    EXPECT_EQ(inventory->scaledFish[0]->value, 5);
  }
}

}  // namespace
}  // namespace deckhand::testing
