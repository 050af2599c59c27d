// The side-bar dialog from its template: shown with the in-game placement, OK asks the host for
// its side-bar view and closes, close only closes.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "../host/host_fixture.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/ui_manager.h"

using namespace deckhand;
using deckhand::testing::HostFixture;

namespace {

// Each case shows the dialog anew, clicks one of its two buttons, lets frames run and looks at
// what the host was sent and whether the panel is gone. Nothing here clears the sent commands
// between cases, so requests are counted as a difference from before the click.
class SidebarPanelTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    engine::EventSystem::Install();
    engine::InstallTweens();
  }
  static int Count(const std::string& command) {
    int n = 0;
    for (auto& c : Sent()) n += c.command == command;
    return n;
  }
};

TEST_F(SidebarPanelTest, OkAsksForTheSideBarAndBothButtonsClose) {
  struct Case {
    bool ok;
    int sideBarRequests;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    int before = Count("onShowSideCardView");
    std::size_t sent = Sent().size();
    SidebarPanel* panel = UIManager::Instance().ShowPanel<SidebarPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WasSent("ADShowNative", "108"));
    // WasSent can already be true from the first case's showing, so the growth of the list shows
    // that this showing sent something as well.
    EXPECT_GT(Sent().size(), sent);
    Frame(40);
    ASSERT_TRUE(panel->okBtm && panel->closeBtn);
    (c.ok ? panel->okBtm : panel->closeBtn)->onClick.Invoke();
    // Taken while the panel still exists: the raw pointer may dangle after the 60 frames, whereas
    // the handle can still be asked.
    engine::Handle<SidebarPanel> handle = panel;
    Frame(60);
    EXPECT_EQ(Count("onShowSideCardView") - before, c.sideBarRequests) << (c.ok ? "ok" : "close");
    EXPECT_FALSE(handle) << "the manager removes a hidden panel: " << (c.ok ? "ok" : "close");
    EXPECT_EQ(UIManager::Instance().FindPanel("SidebarPanel"), nullptr);
  }
}

}  // namespace
