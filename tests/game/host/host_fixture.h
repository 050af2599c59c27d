#pragma once
// A fresh world with the host link in its frame and the receiver on an object: what every host
// test starts from. Messages go in through the link's queue and arrive at the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/host_link.h"
#include "host/client_ide_message.h"

namespace deckhand::testing {

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetForTests();
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    receiverObject = engine::World::Instance().CreateGameObject("ClientIdeMessage");
    receiver = receiverObject->AddComponent<ClientIdeMessage>();
    Frame();
  }
  void TearDown() override { engine::ResetForTests(); }

  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Instance().Frame(1.0f / 60.0f);
  }
  // Delivers one message from the host through the real path: queue, then the next frame.
  static void Deliver(const std::string& method, const std::string& payload = "") {
    engine::Host::Link().Enqueue({method, payload});
    Frame();
  }
  static const engine::SentCommands& Sent() { return engine::Host::Link().sent(); }
  static bool WasSent(const std::string& command, const std::string& parameter) {
    for (auto& c : Sent()) {
      if (c.command == command && c.parameter == parameter) return true;
    }
    return false;
  }

  engine::LogCapture log;
  engine::GameObject* receiverObject = nullptr;
  ClientIdeMessage* receiver = nullptr;
};

}  // namespace deckhand::testing
