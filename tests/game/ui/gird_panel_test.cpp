// The nine boxes on the real loop: the two free draws of an opening, what each box pays, the
// video draws, and a grid with every box open.
#include <set>

#include "engine/prefs/prefs.h"
#include "tests/game/ui/bonus_fixture.h"
#include "ui/panels/gird_panel.h"

namespace deckhand {
namespace {

// The tests see the grid's lasting state through the stored "GirdBox0" to "GirdBox8" entries
// rather than through the panel. Boxes can therefore be opened before a panel exists and still be
// checked after it has closed.
class GirdPanelTest : public testing::BonusFixture {
 protected:
  static engine::KeyValueStore& store() { return engine::Prefs::Instance(); }
  // Seeds the store only, so it has to run before Open for the new grid to come up with these
  // boxes already open.
  static void StoreOpened(std::initializer_list<int> boxes) {
    for (int b : boxes) store().SetInt("GirdBox" + std::to_string(b), 1);
  }
  static std::set<int> StoredOpen() {
    std::set<int> out;
    for (int i = 0; i < GirdPanel::kBoxes; ++i) {
      if (GirdPanel::IsOpened(i)) out.insert(i);
    }
    return out;
  }
  // A cover that is shown means the box is still closed. The index must be within 0 to 8, since it
  // goes unchecked into the panel's list.
  static bool CoverShown(GirdPanel& p, int box) { return p.Items[static_cast<size_t>(box)]->box->activeSelf(); }
  static float PictureScale(GirdPanel& p, int box) {
    return p.imgs[static_cast<size_t>(box)]->gameObject().transform().localScale().x;
  }
  static bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject().activeSelf(); }
};

TEST_F(GirdPanelTest, TwoFreeDrawsOpenTwoDifferentBoxesAndThenTheVideoButtonTakesOver) {
  GirdPanel* p = Open<GirdPanel>();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(CoverShown(*p, i)) << i;
  EXPECT_TRUE(Shown(p->freeBtn));
  EXPECT_FALSE(Shown(p->openBtn));
  std::set<int> opened;
  // The draw decides which box opens, so the test finds it by comparing the stored set before and
  // after. If {4} becomes {4, 7}, the box is 7.
  for (int draw = 1; draw <= 2; ++draw) {
    SCOPED_TRACE(draw);
    std::set<int> before = StoredOpen();
    Tap(*p->freeBtn);
    std::set<int> after = StoredOpen();
    // Exactly one new entry must exist here, because the result of the search below is
    // dereferenced without checking for the end.
    ASSERT_EQ(after.size(), before.size() + 1);
    int box = *std::find_if(after.begin(), after.end(), [&](int b) { return !before.count(b); });
    opened.insert(box);
    EXPECT_FALSE(CoverShown(*p, box));
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(PictureScale(*p, box), 1.0f) << "its picture grows in over 1 s";
    EXPECT_EQ(NoticeText(), std::to_string(GirdPanel::BoxOf(box)->amount));
    ASSERT_TRUE(Acknowledge());
  }
  EXPECT_EQ(opened.size(), 2u);
  // Two of the nine boxes are gone from the list still to be drawn, which leaves seven.
  EXPECT_EQ(p->dwIds.size(), 7u);
  EXPECT_FALSE(Shown(p->freeBtn));
  EXPECT_TRUE(Shown(p->openBtn));
}

TEST_F(GirdPanelTest, AnOpeningThatFindsTwoBoxesOpenOffersOnlyTheVideo) {
  struct Case {
    std::initializer_list<int> opened;
    bool free;
  };
  // None or one open still leaves a free draw, while two or three leave the video button alone.
  // The store is wiped and the panel closed in each round so that no case inherits boxes from the
  // one before.
  for (const Case& c : {Case{{}, true}, Case{{4}, true}, Case{{1, 8}, false}, Case{{0, 2, 3}, false}}) {
    store().DeleteAll();
    StoreOpened(c.opened);
    GirdPanel* p = Open<GirdPanel>();
    Seconds(0.5f);  // the opened boxes' pictures grow in over 1 s
    SCOPED_TRACE(p->dwIds.size());
    EXPECT_EQ(Shown(p->freeBtn), c.free);
    EXPECT_EQ(Shown(p->openBtn), !c.free);
    for (int i = 0; i < 9; ++i) {
      bool open = std::find(c.opened.begin(), c.opened.end(), i) != c.opened.end();
      EXPECT_EQ(CoverShown(*p, i), !open) << i;
      EXPECT_FLOAT_EQ(PictureScale(*p, i), open ? 1.0f : 0.0f) << i;
    }
    Close<GirdPanel>();
  }
}

TEST_F(GirdPanelTest, EachBoxPaysItsRewardWithThePictureOfItsKind) {
  struct Case {
    int box;
    int coins, brawns;
  };
  // Even boxes pay coins and odd ones pay brawns. Box 3, for example, pays 2 brawns, reports draw
  // type 2 and shows sprites[1], while box 4 pays 300 coins, reports type 1 and shows sprites[0].
  const Case cases[] = {{0, 100, 0}, {1, 0, 1}, {2, 200, 0}, {3, 0, 2}, {4, 300, 0},
                        {5, 0, 3},   {6, 400, 0}, {7, 0, 4}, {8, 2000, 0}};
  GirdPanel* p = Open<GirdPanel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // Both balances restart at zero for each box, so the checks see one payment and not a running
    // total: box 2 must read 200, not 300.
    profile().SetCoins(0);
    profile().SetBrawns(0);
    // Calling the payout directly lets the test name the box, which a tap on a draw button would
    // not.
    p->OnDraw(c.box);
    EXPECT_EQ(profile().Coins(), c.coins);
    EXPECT_EQ(profile().Brawns(), c.brawns);
    EXPECT_TRUE(GirdPanel::IsOpened(c.box));
    EXPECT_EQ(GirdPanel::GetDrawType(c.box), c.brawns > 0 ? 2 : 1);
    EXPECT_EQ(p->imgs[static_cast<size_t>(c.box)]->reward->sprite.name(),
              p->sprites[c.brawns > 0 ? 1u : 0u].name());
    ASSERT_TRUE(Acknowledge());
  }
  EXPECT_TRUE(p->dwIds.empty());
  // -1 and 9 lie just outside the valid 0 to 8. The coins of box 8 must still stand at 2000
  // afterwards, which shows that a refused id pays nothing.
  for (int id : {-1, 9, 100}) {
    log.Clear();
    p->OnDraw(id);
    EXPECT_TRUE(log.Contains("no box " + std::to_string(id)));
  }
  EXPECT_EQ(profile().Coins(), 2000);
}

TEST_F(GirdPanelTest, AVideoDrawOpensOneBoxAndAnUnwatchedOneNothing) {
  StoreOpened({0, 1});
  GirdPanel* p = Open<GirdPanel>();
  // Taken before the first tap, so the counts below cover only what the two taps and their answers
  // send.
  std::size_t mark = Mark();
  Tap(*p->openBtn);
  EXPECT_EQ(CountSent("TestADShowVideo", "GirdDraw", mark), 1);
  // Answers the pending video request as not watched. The two boxes stored at the start must
  // remain the only ones open.
  Deliver("callFail", "closed");
  EXPECT_EQ(StoredOpen().size(), 2u);
  EXPECT_EQ(CountSent("ADShowAlert", "Failed to draw lottery!", mark), 1);
  Tap(*p->openBtn);
  Deliver("callMsg", "ok");
  EXPECT_EQ(StoredOpen().size(), 3u);
  EXPECT_EQ(p->drawCount, 0) << "video draws are not counted";
  EXPECT_TRUE(Acknowledge());
}

TEST_F(GirdPanelTest, WithEveryBoxOpenADrawOfEitherKindOnlyShowsTheCompletionAlert) {
  StoreOpened({0, 1, 2, 3, 4, 5, 6, 7, 8});
  GirdPanel* p = Open<GirdPanel>();
  const char* done = "Congratulations on receiving all the Nine Palaces rewards!";
  std::size_t mark = Mark();
  // Called directly because the free button is not on offer with this many boxes open. The alert
  // count runs from the same mark, so the video draw below has to raise it from 1 to 2.
  p->DrawBox();
  EXPECT_EQ(CountSent("ADShowAlert", done, mark), 1);
  Tap(*p->openBtn);
  Deliver("callMsg", "ok");
  EXPECT_EQ(CountSent("ADShowAlert", done, mark), 2);
  EXPECT_EQ(profile().Coins(), 0);
  EXPECT_EQ(profile().Brawns(), 0);
  // Gives a late reward notice a full second to appear before its absence is checked.
  Seconds(1);
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr);
}

TEST_F(GirdPanelTest, AVideoAnsweredAfterTheGridClosedStillOpensAStoredBox) {
  // Only box 8 is left, so the outcome of the draw is known in advance: 2000 coins.
  StoreOpened({0, 1, 2, 3, 4, 5, 6, 7});
  GirdPanel* p = Open<GirdPanel>();
  Tap(*p->openBtn);
  Close<GirdPanel>();
  ASSERT_EQ(ui().FindPanel("GirdPanel"), nullptr);
  // The panel is gone by now, so p must not be used any more. The results are read from the store,
  // the profile and the notice.
  Deliver("callMsg", "ok");
  EXPECT_TRUE(GirdPanel::IsOpened(8));
  EXPECT_EQ(profile().Coins(), 2000);
  EXPECT_EQ(NoticeText(), "2000");
}

}  // namespace
}  // namespace deckhand
