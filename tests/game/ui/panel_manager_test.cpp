// The panel manager and the panel base on the real loop: one instance per type, hidden creation,
// fresh instances after a hide, unscaled appearance and scaled removal, a panel shown over another,
// the safe-area inset and the buttons' bounce-in.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/platform/host_link.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "host/client_ide_message.h"
#include "ui/base_panel.h"
#include "ui/button_anime.h"
#include "ui/ui_manager.h"

namespace deckhand {

// Counts its set-ups and showings, so the tests can tell a new instance from a reused one and a
// real show from a mere activation.
class ProbePanel : public BasePanel {
 public:
  // Filled from the template, where it is 7. A test that writes another value can later see
  // whether it still has the same instance or a fresh one.
  int marker = 0;
  int inits = 0;
  int shows = 0;
  void Init() override { ++inits; }
  void ShowPanel() override {
    ++shows;
    // The standard appearance runs only through this call; without it the animation tests would
    // have nothing to observe.
    BasePanel::ShowPanel();
  }
};

// A second type, because the manager keeps one instance per type and the stacking tests need two
// panels at once.
class OtherPanel : public BasePanel {};

// Replaces the standard appearance with a plain activation, as the loading screen and the HUD do,
// and counts its hides.
class PlainShowPanel : public BasePanel {
 public:
  int hides = 0;
  // Does not go through BasePanel::ShowPanel, so whatever an earlier hide has faded, moved or
  // shrunk has to be put back outside this method.
  void ShowPanel() override { gameObject().SetActive(true); }
  void HidePanel(std::function<void()> cellBack) override {
    ++hides;
    // The callback has to be handed on, or the caller would not hear that the hide has finished.
    BasePanel::HidePanel(std::move(cellBack));
  }
};

}  // namespace deckhand

// Makes the type known to the template loader and ties "marker" to its field, so that the panel's
// template can set it.
DECKHAND_REGISTER_COMPONENT(deckhand::ProbePanel, deckhand::BasePanel,
                            engine::Setting("marker", &deckhand::ProbePanel::marker));
DECKHAND_REGISTER_COMPONENT(deckhand::OtherPanel, deckhand::BasePanel);
DECKHAND_REGISTER_COMPONENT(deckhand::PlainShowPanel, deckhand::BasePanel);

namespace {

using deckhand::OtherPanel;
using deckhand::PlainShowPanel;
using deckhand::ProbePanel;
using deckhand::UIManager;

class PanelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from a cleared engine. The reset comes first, and the asset folder and the
    // systems are set up on the state it leaves.
    engine::ResetForTests();
    engine::Resources::SetAssetsDir(std::string(DECKHAND_TEST_DATA_DIR) + "/panels");
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    engine::EventSystem::Install();
    engine::InstallTweens();
  }
  void TearDown() override {
    engine::ResetForTests();
    // The folder is put back to the game's own assets for tests that run later in the same
    // process.
    engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
  }
  // Runs whole frames of 1/60 s, rounded to the nearest count: 0.5 s is 30 frames and 0.05 s is 3.
  // The frames also run at time scale 0, where only unscaled animation moves on.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine::World::Instance().Frame(1.0f / 60);
  }
  UIManager& ui() { return UIManager::Instance(); }
};

TEST_F(PanelManagerTest, ShowingAPresentPanelBringsItToTheFrontWithoutASecondInstance) {
  engine::LogCapture log;
  ProbePanel* first = ui().ShowPanel<ProbePanel>();
  ui().ShowPanel<OtherPanel>();
  Seconds(0.5f);
  ProbePanel* again = ui().ShowPanel<ProbePanel>();
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->shows, 2);
  EXPECT_TRUE(log.Contains("显示"));
  engine::Transform* canvas = ui().canvasTrans.Get();
  ASSERT_NE(canvas, nullptr);
  // The last child of the canvas is drawn on top, so the panel shown again must have moved there
  // from below the other one.
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), &first->transform());
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<ProbePanel>(true).size(), 1u);
}

TEST_F(PanelManagerTest, GetPanelCreatesItHiddenAndShowUsesThatInstance) {
  ProbePanel* hidden = ui().GetPanel<ProbePanel>();
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->gameObject().activeSelf());
  Seconds(0.2f);
  // Set-up waits until the panel is first active, so values written to a hidden panel are in place
  // before Init runs.
  EXPECT_EQ(hidden->inits, 0) << "a hidden panel has not been set up";
  EXPECT_EQ(ui().ShowPanel<ProbePanel>(), hidden);
  Seconds(0.1f);
  EXPECT_EQ(hidden->inits, 1);
  EXPECT_EQ(ui().GetPanel<ProbePanel>(), hidden);
}

TEST_F(PanelManagerTest, HideThenShowGivesAFreshInstanceFromTheTemplate) {
  engine::LogCapture log;
  ProbePanel* first = ui().ShowPanel<ProbePanel>();
  Seconds(0.1f);
  // Differs from the template's 7, so a reused instance would give itself away when the panel is
  // shown again.
  first->marker = 99;
  engine::Handle<ProbePanel> old = first;
  ui().HidePanel<ProbePanel>();
  // Long enough for the fade to end and the panel to be destroyed. From then on first must not be
  // used, which is why a handle is kept.
  Seconds(0.6f);
  EXPECT_FALSE(old) << "destroyed once its fade-out finished";
  EXPECT_EQ(log.Count("删除面板"), 1);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), nullptr);
  ProbePanel* fresh = ui().ShowPanel<ProbePanel>();
  EXPECT_EQ(fresh->marker, 7);
  Seconds(0.1f);
  EXPECT_EQ(fresh->inits, 1);
  ui().HidePanel<OtherPanel>();  // absent: nothing happens
}

TEST_F(PanelManagerTest, AtTimeScaleZeroPanelsAnimateButAreRemovedOnlyWhenTimeRuns) {
  engine::Time::SetTimeScale(0);
  ProbePanel* p = ui().ShowPanel<ProbePanel>();
  // No scaled time passes here, so reaching full opacity and size shows that the appearance runs
  // on unscaled time.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(p->canvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(p->panelCanvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(p->formTransForm->transform().localScale().x, 1.0f);

  engine::Handle<ProbePanel> h = p;
  ui().HidePanel<ProbePanel>();
  // The form drops to -1100 and shrinks to nothing on unscaled time, but removal hangs on a fade
  // in scaled time. A whole second of frames therefore leaves the panel registered and alive.
  Seconds(1.0f);
  ASSERT_TRUE(h);
  EXPECT_FLOAT_EQ(p->formTransForm->transform().localPosition().y, -1100.0f);
  EXPECT_FLOAT_EQ(p->formTransForm->transform().localScale().x, 0.0f);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), p) << "the scaled fade still waits";

  // Once time runs again the waiting fade can finish, and only then is the panel removed.
  engine::Time::SetTimeScale(1);
  Seconds(0.6f);
  EXPECT_FALSE(h);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), nullptr);
}

TEST_F(PanelManagerTest, ASecondHideBeforeTheFirstEndsRemovesThePanelOnce) {
  engine::LogCapture log;
  ui().ShowPanel<ProbePanel>();
  Seconds(0.1f);
  ui().HidePanel<ProbePanel>();
  Seconds(0.2f);
  // Arrives 0.2 s into the first fade, while the panel is still registered. The long wait
  // afterwards gives both hides time to end, yet only one removal may be logged.
  ui().HidePanel<ProbePanel>();
  Seconds(1.0f);
  EXPECT_EQ(log.Count("删除面板"), 1);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), nullptr);
}

TEST_F(PanelManagerTest, ShowingAPanelWhileItHidesKeepsIt) {
  ProbePanel* p = ui().ShowPanel<ProbePanel>();
  Seconds(0.1f);
  ui().HidePanel<ProbePanel>();
  Seconds(0.2f);
  // The hide is under way but the object still exists, so the show must take it over and cancel
  // the removal. The next wait runs well past the moment the hide would have ended.
  EXPECT_EQ(ui().ShowPanel<ProbePanel>(), p);
  Seconds(1.0f);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), p);
  EXPECT_TRUE(p->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(p->panelCanvasGroup->alpha, 1.0f);
}

TEST_F(PanelManagerTest, APanelWithItsOwnShowShownWhileItsHideWaitsOnStoppedTimeStays) {
  PlainShowPanel* p = ui().ShowPanel<PlainShowPanel>();
  Seconds(0.1f);
  ui().HidePanel<PlainShowPanel>();
  // Stopping time right after the hide leaves its fade pending. The panel is then shown with that
  // fade still waiting, and time starts again to prove that it no longer ends in a removal.
  engine::Time::SetTimeScale(0);
  Seconds(0.3f);
  EXPECT_EQ(ui().ShowPanel<PlainShowPanel>(), p);
  engine::Time::SetTimeScale(1);
  Seconds(1.0f);
  EXPECT_EQ(ui().FindPanel("PlainShowPanel"), p) << "the old hide no longer removes it";
  EXPECT_TRUE(p->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(p->panelCanvasGroup->alpha, 1.0f);
  // The hide had changed opacity, size and position, and the panel's own show only activates it.
  // All of these must be back at their normal values, or the panel would be present but invisible.
  EXPECT_FLOAT_EQ(p->canvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(p->formTransForm->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(p->formTransForm->transform().localPosition().y, 0.0f);
}

TEST_F(PanelManagerTest, HidingAPanelThatWasNeverShownRemovesItWithoutItsHide) {
  engine::LogCapture log;
  PlainShowPanel* p = ui().GetPanel<PlainShowPanel>();
  engine::Handle<PlainShowPanel> h = p;
  ui().HidePanel<PlainShowPanel>();
  // A panel that was created hidden skips HidePanel altogether. It leaves the manager at once, and
  // its object is gone within the few frames that follow.
  EXPECT_EQ(p->hides, 0) << "nothing on screen to hide, no placement to send";
  EXPECT_EQ(ui().FindPanel("PlainShowPanel"), nullptr);
  Seconds(0.05f);
  EXPECT_FALSE(h);
  EXPECT_EQ(log.Count("删除面板"), 1);
  EXPECT_NE(ui().ShowPanel<PlainShowPanel>(), nullptr) << "a later show loads a fresh one";
}

TEST_F(PanelManagerTest, APanelShownOverAnotherTakesItsPlaceUntilItHides) {
  ProbePanel* below = ui().ShowPanel<ProbePanel>();
  Seconds(0.5f);
  below->marker = 42;
  // The panel below is only deactivated, not hidden through the manager, so it keeps its instance,
  // its marker of 42 and its show count of 1.
  OtherPanel* over = ui().ShowPanelOver<OtherPanel>(*below);
  ASSERT_NE(over, nullptr);
  EXPECT_FALSE(below->gameObject().activeSelf()) << "one screen at a time";
  EXPECT_TRUE(over->gameObject().activeSelf());
  Seconds(0.5f);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), below);
  // The lower panel returns within this call, before the upper one has faded, so the screen is not
  // left empty in between.
  ui().HidePanel<OtherPanel>();
  EXPECT_TRUE(below->gameObject().activeSelf()) << "back as the one above starts to go";
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("OtherPanel"), nullptr);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), below) << "the same panel, as it was";
  EXPECT_EQ(below->marker, 42);
  EXPECT_EQ(below->shows, 1) << "not shown anew";
  EXPECT_FLOAT_EQ(below->panelCanvasGroup->alpha, 1.0f);

  // Hidden while covered: it goes for good, and the one above leaves nothing behind.
  ui().ShowPanelOver<OtherPanel>(*below);
  // The covered panel is about to be destroyed, so it is watched through a handle from here on.
  engine::Handle<ProbePanel> gone = below;
  ui().HidePanel<ProbePanel>();
  // A tenth of a second is enough, shorter than the usual fade, because a covered panel has
  // nothing on screen to fade out.
  Seconds(0.1f);
  EXPECT_FALSE(gone);
  ui().HidePanel<OtherPanel>();
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("ProbePanel"), nullptr);

  // Shown in its own right while covered, then covered by a second panel: only the newest cover
  // brings it back.
  ProbePanel* fresh = ui().ShowPanel<ProbePanel>();
  Seconds(0.5f);
  ui().ShowPanelOver<OtherPanel>(*fresh);
  // Showing the covered panel itself ends the first cover's claim on it. The second cover then
  // takes over, so hiding the first must leave the panel inactive, and only hiding the second
  // brings it back.
  EXPECT_EQ(ui().ShowPanel<ProbePanel>(), fresh);
  EXPECT_TRUE(fresh->gameObject().activeSelf());
  ui().ShowPanelOver<PlainShowPanel>(*fresh);
  EXPECT_FALSE(fresh->gameObject().activeSelf());
  ui().HidePanel<OtherPanel>();
  Seconds(0.6f);
  EXPECT_FALSE(fresh->gameObject().activeSelf()) << "still under the second one";
  ui().HidePanel<PlainShowPanel>();
  EXPECT_TRUE(fresh->gameObject().activeSelf());
}

// The corner offsets of the content frame expected for one screen orientation.
struct SafeCase {
  bool portrait;
  engine::Vec2 offsetMin, offsetMax;
};

TEST_F(PanelManagerTest, TheChannelsSafeSizeInsetsTheContentFrame) {
  engine::GameObject* receiver = engine::World::Instance().CreateGameObject("Receiver");
  // This component receives the host's messages; the channel answers put in the queue below reach
  // the panels through it.
  receiver->AddComponent<deckhand::ClientIdeMessage>();
  ProbePanel* landscape = ui().ShowPanel<ProbePanel>();
  OtherPanel* portrait = ui().ShowPanel<OtherPanel>();
  Seconds(0.1f);
  // One channel message answers the oldest request; the second panel waits for the next.
  engine::Host::Link().Enqueue({"callChannel", R"({"safeSize": 40})"});
  Seconds(0.05f);
  // Both panels asked for the channel, but one message serves one request, in order of asking. The
  // first panel has its 40 while the second still has 0.
  EXPECT_EQ(landscape->width, 40);
  EXPECT_EQ(portrait->hight, 0);
  engine::Host::Link().Enqueue({"callChannel", R"({"safeSize": 40})"});
  Seconds(0.05f);
  // In landscape the left edge moves in by 40 and the right edge by -40, with the height
  // untouched. The portrait panel leaves its sides alone and changes only the upper offset.
  for (SafeCase c : {SafeCase{false, {40, 0}, {-40, 0}}, SafeCase{true, {0, 0}, {0, 40}}}) {
    deckhand::BasePanel* p = c.portrait ? static_cast<deckhand::BasePanel*>(portrait) : landscape;
    EXPECT_EQ(p->formTransForm->offsetMin(), c.offsetMin) << (c.portrait ? "portrait" : "landscape");
    EXPECT_EQ(p->formTransForm->offsetMax(), c.offsetMax) << (c.portrait ? "portrait" : "landscape");
  }
  EXPECT_EQ(portrait->hight, 40);
  engine::Rect frame = landscape->formTransForm->rect();
  engine::Rect whole = landscape->rectTransform->rect();
  EXPECT_FLOAT_EQ(frame.width, whole.width - 80) << "40 units in from both the left and the right edge";
}

TEST_F(PanelManagerTest, ButtonsBounceInAndGetThePressFeedbackOnlyWhenAsked) {
  for (bool open : {false, true}) {
    // Starts the engine afresh for each pass, so that the second one gets a new panel from the
    // template and not the animated or unanimated one of the first.
    SetUp();
    // Created hidden so that the switch can be set before the panel is shown and its buttons are
    // prepared.
    ProbePanel* p = ui().GetPanel<ProbePanel>();
    p->OpenButtnAnime = open;
    ui().ShowPanel<ProbePanel>();
    // Only three frames, so a bounce that starts at 0 is caught on the way up, still below 1.
    Seconds(0.05f);
    engine::GameObject* a = p->buttons[0].Get();
    ASSERT_NE(a, nullptr);
    if (!open) {
      EXPECT_FLOAT_EQ(a->transform().localScale().x, 2.0f) << "the template scale stays";
    } else {
      EXPECT_LT(a->transform().localScale().x, 1.0f) << "bouncing in from 0";
    }
    Seconds(0.6f);
    // The press feedback is a component added together with the bounce. With the switch off the
    // button gets neither and keeps the template's scale of 2, while the bounce ends at 1.
    EXPECT_EQ(a->GetComponent<deckhand::ButtonAnime>() != nullptr, open);
    if (open) {
      EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
    }
  }
}

}  // namespace
