// The lucky draw on the real loop: the weighted pick, the chances and their video, the
// highlight's run from box to box, its bounded end on rings whose boxes share a place, the prizes
// and the board's shelf of collectibles.
#include <cmath>
#include <limits>
#include <set>

#include "engine/prefs/prefs.h"
#include "tests/game/ui/bonus_fixture.h"
#include "ui/go_lucky_draw.h"
#include "ui/owned_item_view.h"
#include "ui/panels/bonus_panel.h"
#include "ui/panels/draw_panel.h"

namespace deckhand {
namespace {

// The store key that holds the number of draws left.
constexpr const char* kChances = "WendmoorLotteryDrawCount";

// Helpers to make a draw predictable and to watch it: SeedFor finds a seed for a wanted prize, Run
// starts the draw and follows the highlight, and NearestBox and Boxes express the path as box
// numbers.
class DrawPanelTest : public testing::BonusFixture {
 protected:
  static engine::KeyValueStore& store() { return engine::Prefs::Instance(); }
  static goLuckyDraw& Ring(DrawPanel& p) { return *p.goLuckyDraw; }
  // A seed whose first pick is `target`.
  static std::uint32_t SeedFor(int target) {
    const std::vector<int> weights = goLuckyDraw::ParseWeights(goLuckyDraw::kWeights);
    // Tries seeds until the first pick matches. Even a prize with weight 1 in 100 should turn up
    // within a few hundred seeds, far below the limit.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
      engine::Random::Seed(seed);
      // The same weights and range as the real draw are needed for the seed to give the same prize
      // there. The pick also moves the generator on, so callers have to seed again with the result
      // right before the draw.
      if (goLuckyDraw::RandomNum(&weights, 100) == target) return seed;
    }
    // ADD_FAILURE records the failure and carries on, since FAIL cannot be used in a function that
    // returns a value.
    ADD_FAILURE() << "no seed draws " << target;
    return 0;
  }
  // The box whose highlight point is nearest the highlight.
  static int NearestBox(goLuckyDraw& ring) {
    engine::Vec3 h = ring.transparentBox->gameObject().transform().localPosition();
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < ring.boxList.size(); ++i) {
      engine::Vec3 b = ring.boxList[i]->localPosition();
      // The highlight rests kBelowBox under a box, so the box's point is lowered by that much
      // before measuring.
      float d = std::hypot(h.x - b.x, h.y - (b.y - goLuckyDraw::kBelowBox));
      // The comparison is strict, so among boxes at the same place the lowest number wins. The
      // path is therefore not telling on rings with shared places.
      if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    return best;
  }
  // Starts a draw of `target` and follows the highlight frame by frame until the run ends: the
  // boxes it passes (each once in a row) and the seconds it took.
  std::vector<int> Run(DrawPanel& p, int target, float& seconds) {
    // SeedFor runs first and leaves the generator used; Seed then rewinds it, and the tap follows
    // at once so that nothing else takes the first number.
    engine::Random::Seed(SeedFor(target));
    Tap(*p.drawBtn);
    std::vector<int> visited;
    seconds = 0;
    // Stops after 600 frames, ten seconds, so a run that never ended would fail a check instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 10 && Ring(p).isRotate; ++frame) {
      int b = NearestBox(Ring(p));
      // The highlight spends several frames at a box, so repeats in a row are dropped; a box
      // reached again on a later lap is recorded again.
      if (visited.empty() || visited.back() != b) visited.push_back(b);
      Frame();
      seconds += 1.0f / 60.0f;
    }
    return visited;
  }
  // Both ends are included, and from greater than to gives an empty list.
  static std::vector<int> Boxes(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
};

TEST_F(DrawPanelTest, TheWeightsGiveEachDrawItsPrize) {
  const std::vector<int> weights = goLuckyDraw::ParseWeights("30-30-26-10-1-1-1-1");
  ASSERT_EQ(weights, (std::vector<int>{30, 30, 26, 10, 1, 1, 1, 1}));
  struct Case {
    int r, id;
  };
  // The pick is the first prize whose running total exceeds r. The totals are 30, 60, 86, 96, 97,
  // 98, 99 and 100, so 29 gives prize 0 and 30 already gives prize 1. At 100 no total is greater,
  // and the pick falls back to prize 0.
  const Case cases[] = {{1, 0},  {29, 0}, {30, 1}, {59, 1}, {60, 2}, {85, 2}, {86, 3},
                        {95, 3}, {96, 4}, {97, 5}, {98, 6}, {99, 7}, {100, 0}};
  for (const Case& c : cases) EXPECT_EQ(goLuckyDraw::PickFor(weights, c.r), c.id) << "r = " << c.r;
  std::set<int> seen;
  // A prize of weight 1 is expected about 200 times in 20000 draws, so one missing from the set
  // means it cannot be drawn, not bad luck.
  for (int i = 0; i < 20000; ++i) {
    int id = goLuckyDraw::RandomNum(&weights, 100);
    ASSERT_GE(id, 0);
    ASSERT_LE(id, 7);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 8u);
  for (int i = 0; i < 200; ++i) {
    // Without weights the pick still has to stay within the eight prizes.
    int id = goLuckyDraw::RandomNum(nullptr, 100);
    ASSERT_GE(id, 0);
    ASSERT_LE(id, 7);
  }
  // One bad entry empties the whole result, so no partly read list is used. The cases are no text,
  // an empty entry, a letter, a leading minus, a trailing dash and a number too large for an int.
  for (const char* bad : {"", "30--1", "30-x", "-5", "30-30-", "99999999999"}) {
    EXPECT_TRUE(goLuckyDraw::ParseWeights(bad).empty()) << bad;
  }
}

TEST_F(DrawPanelTest, WithNoChanceLeftOnlyTheVideoOfferWorks) {
  struct Case {
    const char* answer;
    int chances;
    const char* alert;
  };
  const Case cases[] = {{"callMsg", 5, "Successfully obtained 5 chances of winning the lottery!"},
                        {"callFail", 0, "Failed to get draw count!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Clears the five chances won in the first case, so the second starts from none as well.
    store().DeleteAll();
    DrawPanel* p = Open<DrawPanel>();
    EXPECT_FALSE(p->drawBtn->interactable);
    EXPECT_TRUE(p->getCountBtn->gameObject().activeSelf());
    EXPECT_EQ(p->numTxt->text, "X0");
    std::size_t mark = Mark();
    Tap(*p->getCountBtn);
    EXPECT_EQ(CountSent("TestADShowVideo", "GetDrawCount", mark), 1);
    Deliver(c.answer, "ok");
    EXPECT_EQ(store().GetInt(kChances), c.chances);
    EXPECT_EQ(CountSent("ADShowAlert", c.alert, mark), 1);
    EXPECT_EQ(p->numTxt->text, "X" + std::to_string(c.chances));
    EXPECT_EQ(p->drawBtn->interactable, c.chances > 0);
    // The video offer shows exactly when no chance is left, the opposite of the draw button.
    EXPECT_EQ(p->getCountBtn->gameObject().activeSelf(), c.chances == 0);
    Close<DrawPanel>();
  }
}

TEST_F(DrawPanelTest, TheLastChanceIsSpentAtTheStartAndThePrizeComesAtTheEnd) {
  store().SetInt(kChances, 1);
  DrawPanel* p = Open<DrawPanel>();
  engine::Random::Seed(SeedFor(1));
  Tap(*p->drawBtn);
  EXPECT_EQ(store().GetInt(kChances), 0);
  EXPECT_EQ(p->numTxt->text, "X0");
  EXPECT_TRUE(p->getCountBtn->gameObject().activeSelf());
  EXPECT_TRUE(Ring(*p).isRotate);
  EXPECT_FALSE(p->closeBtn->interactable) << "the run is not cut short";
  EXPECT_EQ(profile().Coins(), 0);
  // A press while it runs asks for more chances, it does not draw again.
  std::size_t mark = Mark();
  // Called directly while the highlight runs. The last chance is already spent, so the call leads
  // to the video request.
  p->goLuckyDraw->StartLuckyDraw();
  EXPECT_EQ(CountSent("TestADShowVideo", "GetDrawCount", mark), 1);
  // A run to box 1 passes 8 + 16 + 2 = 26 boxes, about 2.6 seconds, so at 2.5 the prize is still
  // due and a second later it has been paid.
  Seconds(2.5f);
  EXPECT_EQ(profile().Coins(), 0);
  Seconds(1.0f);
  EXPECT_FALSE(Ring(*p).isRotate);
  EXPECT_TRUE(p->closeBtn->interactable);
  EXPECT_EQ(profile().Coins(), 600);
  EXPECT_EQ(NoticeText(), "600");
}

TEST_F(DrawPanelTest, TheHighlightRunsToTheEndTwoLapsAndUpToTheBoxOneBoxATenthOfASecond) {
  store().SetInt(kChances, 2);
  DrawPanel* p = Open<DrawPanel>();
  EXPECT_FALSE(Ring(*p).transparentBox->gameObject().activeSelf()) << "hidden until the first draw";
  // The expected path: the rest of the ring from the starting box, two full laps, then box 0 up to
  // the target. From 0 to 5 that is 8 + 16 + 6 = 30 boxes; from 5 to 3 it is 3 + 16 + 4 = 23.
  auto runOf = [](int from, int target) {
    std::vector<int> boxes = Boxes(from, 7);
    for (int lap = 0; lap < 2; ++lap) {
      auto all = Boxes(0, 7);
      boxes.insert(boxes.end(), all.begin(), all.end());
    }
    auto up = Boxes(0, target);
    boxes.insert(boxes.end(), up.begin(), up.end());
    return boxes;
  };
  float seconds = 0;
  EXPECT_EQ(Run(*p, 5, seconds), runOf(0, 5)) << "the first run starts at box 0";
  EXPECT_NEAR(seconds, 3.0f, 0.1f) << "30 boxes";
  EXPECT_EQ(Ring(*p).index, 5);
  // The prize notice has to be closed before the next draw is tapped.
  EXPECT_TRUE(Acknowledge());
  // The next run starts on box 5, where this one stopped.
  EXPECT_EQ(Run(*p, 3, seconds), runOf(5, 3));
  EXPECT_NEAR(seconds, 2.3f, 0.1f) << "boxes 5 to 7, two laps of eight, boxes 0 to 3";
  EXPECT_EQ(Ring(*p).index, 3);
}

TEST_F(DrawPanelTest, TheFinalApproachEndsWhateverTheBoxesPlaces) {
  // Places are made to coincide, so the highlight's position alone cannot tell which box it has
  // reached. The end has to come from the box number.
  struct Case {
    const char* name;
    int target;
    int movedBox, ontoBox;  // movedBox is put where ontoBox is
  };
  const Case cases[] = {
      {"two boxes at one place", 5, 5, 2},
      {"the chosen box where the last lap ends", 4, 4, 7},
      {"every box at one place", 6, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes prizes stored by an earlier run, so the 1 checked below was written by this
    // draw.
    store().DeleteAll();
    store().SetInt(kChances, 1);
    profile().SetCoins(0);
    profile().SetBrawns(0);
    DrawPanel* p = Open<DrawPanel>();
    auto& boxes = Ring(*p).boxList;
    for (size_t i = 0; i < boxes.size(); ++i) {
      // A negative movedBox moves the whole ring onto ontoBox; otherwise just the one box moves.
      if (c.movedBox < 0 || static_cast<int>(i) == c.movedBox) {
        boxes[i]->SetLocalPosition(boxes[static_cast<size_t>(c.ontoBox)]->localPosition());
      }
    }
    float seconds = 0;
    // The path is ignored, since NearestBox cannot tell boxes at one place apart; what counts is
    // that the run ends and when.
    Run(*p, c.target, seconds);
    EXPECT_FALSE(Ring(*p).isRotate) << "the run ended";
    // The longest case, box 6, passes 8 + 16 + 7 = 31 boxes in about 3.1 seconds; the rest is
    // margin.
    EXPECT_LE(seconds, 3.3f);
    EXPECT_EQ(Ring(*p).index, c.target);
    // The targets 4, 5 and 6 are collectibles, so ItemOf has an item with a key for them.
    EXPECT_EQ(store().GetInt(DrawPanel::ItemOf(c.target)->key), 1) << "the drawn prize is paid";
    Acknowledge();
    Close<DrawPanel>();
  }
}

TEST_F(DrawPanelTest, TheFinalApproachEndsWhenTheChosenBoxMovesAwayDuringIt) {
  store().SetInt(kChances, 1);
  DrawPanel* p = Open<DrawPanel>();
  engine::Random::Seed(SeedFor(3));
  Tap(*p->drawBtn);
  // Three passes of eight boxes take 2.4 seconds, so the final approach has just begun.
  Seconds(2.45f);  // to the end of the second lap
  // Puts the chosen box far off the ring, so a stop that waited for the highlight to come near its
  // old place could be missed.
  Ring(*p).boxList[3]->SetLocalPosition({5000, 5000, 0});
  Seconds(1.0f);  // at most one more lap of 0.8 s
  EXPECT_FALSE(Ring(*p).isRotate);
  EXPECT_EQ(profile().Coins(), 1000) << "prize 3 is paid";
}

TEST_F(DrawPanelTest, ARingWithoutTheDrawnBoxDrawsNothingAndSpendsNothing) {
  store().SetInt(kChances, 3);
  DrawPanel* p = Open<DrawPanel>();
  // Leaves boxes 0 and 1, so the drawn prize 3 has no box to stop on.
  Ring(*p).boxList.resize(2);
  engine::Random::Seed(SeedFor(3));
  p->goLuckyDraw->StartLuckyDraw();
  EXPECT_TRUE(log.Contains("no box 3 on the ring"));
  EXPECT_FALSE(Ring(*p).isRotate);
  // The box is looked for before a chance is taken, so the count stays 3.
  EXPECT_EQ(store().GetInt(kChances), 3);
}

TEST_F(DrawPanelTest, EachPrizePaysAndTheItemsAreKeptAndShownOnTheShelf) {
  struct Case {
    int id;
    int coins, brawns;
    const char* key;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {0, 0, 10, nullptr, "10", "10"},
      {1, 600, 0, nullptr, "600", "600"},
      {2, 0, 20, nullptr, "20", "20"},
      {3, 1000, 0, nullptr, "1000", "1000"},
      {4, 0, 0, "ItemTrailer3", "Car trailer", "运车拖车"},
      {5, 0, 0, "ItemTruck3", "Orange truck", "橙丰卡车"},
      {6, 0, 0, "ItemTrailer4", "Cargo trailer", "运载拖车"},
      {7, 0, 0, "ItemTrailer5", "Food trailer", "食物拖车"},
  };
  // The board stays open under the draw panel, so the shelf pointers taken here remain usable and
  // the shelf has to update while it is open.
  BonusPanel* board = Open<BonusPanel>();
  std::vector<OwnedItemView*> shelf = board->gameObject().GetComponentsInChildren<OwnedItemView>(true);
  ASSERT_EQ(shelf.size(), 4u);
  for (OwnedItemView* v : shelf) EXPECT_FALSE(v->picture->activeSelf()) << v->key;
  DrawPanel* p = Open<DrawPanel>();
  // The second pass draws items that are already owned: they must still give a notice, and the
  // stored value must stay 1 rather than count up.
  for (Language language : {Language::English, Language::Chinese}) {
    LanguageManager::mLanguage = language;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      profile().SetCoins(0);
      profile().SetBrawns(0);
      // Pays the prize directly, without the run or a chance, so the whole table needs no seeds.
      p->GetRewardDraw(c.id);
      EXPECT_EQ(profile().Coins(), c.coins);
      EXPECT_EQ(profile().Brawns(), c.brawns);
      EXPECT_EQ(NoticeText(), language == Language::English ? c.english : c.chinese);
      if (c.key) {
        EXPECT_EQ(store().GetInt(c.key), 1) << "stored as owned, the second time too";
        auto* tips = dynamic_cast<TipsPanel*>(ui().FindPanel("TipsPanel"));
        // The item pictures start at prize 4, so prize 4 uses picture 0 and prize 7 picture 3.
        EXPECT_EQ(tips->image->sprite.name(), p->itemSprite[static_cast<size_t>(c.id - 4)].name());
        auto view = std::find_if(shelf.begin(), shelf.end(), [&](OwnedItemView* v) { return v->key == c.key; });
        ASSERT_NE(view, shelf.end());
        EXPECT_TRUE((*view)->picture->activeSelf());
        EXPECT_FALSE((*view)->missing->activeSelf());
      }
      // Closes this notice so that the next round reads its own text.
      ASSERT_TRUE(Acknowledge());
    }
  }
  // The ids just outside 0 to 7 are refused with a log line.
  for (int id : {-1, 8}) {
    log.Clear();
    p->GetRewardDraw(id);
    EXPECT_TRUE(log.Contains("no prize " + std::to_string(id)));
  }
}

}  // namespace
}  // namespace deckhand
