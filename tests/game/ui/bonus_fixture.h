#pragma once
// The bonus screens on the real loop: the shell fixture with a set wall clock, panels opened and
// left to settle, and the reward notice acknowledged through its button as a player would.
#include <string>

#include "core/wall_clock.h"
#include "engine/core/random.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/tips_panel.h"

namespace deckhand::testing {

class BonusFixture : public ShellFixture {
 protected:
  static void SetClock(const std::string& when) {
    auto t = WallClock::Parse(when);
    ASSERT_TRUE(t) << when;
    WallClock::Set(*t);
  }
  template <typename T>
  T* Open() {
    T* p = ui().ShowPanel<T>();
    Seconds(0.8f);  // the buttons bounce in
    return p;
  }
  template <typename T>
  void Close() {
    ui().HidePanel<T>();
    Seconds(0.6f);
  }
  static engine::Button* ButtonIn(engine::GameObject& parent, const std::string& child) {
    engine::Transform* t = parent.transform().Find(child);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  }
  // Taps the open reward notice's button and lets it go; false when no notice is open.
  bool Acknowledge() {
    Seconds(0.7f);  // its button bounces in
    auto* tips = dynamic_cast<TipsPanel*>(ui().FindPanel("TipsPanel"));
    if (!tips || !tips->gameObject().activeInHierarchy()) return false;
    Tap(*tips->getBtn);
    Seconds(0.6f);  // and it fades away
    return true;
  }
  static std::string NoticeText() {
    auto* tips = dynamic_cast<TipsPanel*>(UIManager::Instance().FindPanel("TipsPanel"));
    return tips && tips->countText ? tips->countText->text : "";
  }
};

}  // namespace deckhand::testing
