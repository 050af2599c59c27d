#pragma once
// The shell's panels on the real loop: a fresh world with the host link, pointer input and tweens
// installed, the host receiver on an object, a fresh in-memory profile and the game's own panel
// templates. Taps go through the input and event systems as a finger would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boat_control.h"
#include "core/brawn_manager.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/host_link.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "host/client_ide_message.h"
#include "ui/ui_manager.h"

namespace deckhand::testing {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    engine::EventSystem::Install();
    engine::InstallTweens();
    receiver = engine::World::Instance().CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    engine::World::Instance().DontDestroyOnLoad(&receiver->gameObject());
    LanguageManager::mLanguage = Language::English;
    Frame();
  }
  void TearDown() override { Clean(); }

  static void Clean() {
    engine::ResetForTests();
    LanguageManager::mLanguage = Language::English;
  }

  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Instance().Frame(1.0f / 60.0f);
  }
  static void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }

  static UIManager& ui() { return UIManager::Instance(); }
  static BrawnManager& profile() { return BrawnManager::Instance(); }

  // The host answers the waiting request: arrives at the next frame.
  static void Deliver(const std::string& method, const std::string& payload = "") {
    engine::Host::Link().Enqueue({method, payload});
    Frame();
  }
  // Answers every channel request waiting now (each message answers one).
  void AnswerChannels(const std::string& record) {
    while (!receiver->ActionCh.empty()) Deliver("callChannel", record);
  }

  static const engine::SentCommands& Sent() { return engine::Host::Link().sent(); }
  // Commands sent after `mark` (a size of Sent() taken earlier).
  static int CountSent(const std::string& command, const std::string& parameter, std::size_t mark = 0) {
    int n = 0;
    for (std::size_t i = mark; i < Sent().size(); ++i) {
      n += Sent()[i].command == command && Sent()[i].parameter == parameter;
    }
    return n;
  }
  static int CountSentNamed(const std::string& command, std::size_t mark = 0) {
    int n = 0;
    for (std::size_t i = mark; i < Sent().size(); ++i) n += Sent()[i].command == command;
    return n;
  }
  static std::size_t Mark() { return Sent().size(); }

  static engine::Vec2 CentreOf(const engine::Component& c) {
    auto* rt = c.gameObject().GetComponent<engine::RectTransform>();
    engine::Rect r = rt->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A finger pressed on and released over the object, one frame apart.
  static void Tap(const engine::Component& c, int finger = 0) {
    engine::Vec2 p = CentreOf(c);
    engine::Input::FeedPointerDown(finger, p);
    Frame();
    engine::Input::FeedPointerUp(finger, p);
    Frame();
  }

  engine::LogCapture log;
  ClientIdeMessage* receiver = nullptr;
};

}  // namespace deckhand::testing
