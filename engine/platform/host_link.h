#pragma once
// The link to the publisher's host SDK: named commands out, each with one string; named messages
// in, each with one string, delivered on the main thread between frames. Links differ in who is
// on the other end (nobody but tests, a simulated host, another process over a pipe).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/platform/sent_commands.h"

namespace engine {

struct HostMessage {
  std::string method;
  std::string payload;
};

class HostLink {
 public:
  virtual ~HostLink() = default;
  virtual std::string kind() const = 0;

  // Sends a command to the host. The latest commands are also kept in `sent()` for tests, the
  // runner and the state dump.
  void Send(const std::string& command, const std::string& parameter);
  const SentCommands& sent() const { return sent_; }

  // Queues a message from the host; it reaches the receiver at the start of the next frame.
  void Enqueue(HostMessage message);
  // Hands every queued message to the receiver, in arrival order (messages a receiver causes are
  // kept for the next frame).
  void DeliverQueued();
  bool hasQueued() const { return !queue_.empty(); }

  // The game's receiver of incoming messages.
  std::function<void(const HostMessage&)> receiver;

  // Called once per frame before delivery, for links that poll (pipes, the simulated host).
  virtual void Poll() {}

 protected:
  virtual void Transmit(const HostCommand& command) = 0;

 private:
  SentCommands sent_;
  std::deque<HostMessage> queue_;
};

// Answers nothing by itself: scripts and tests deliver the messages.
class ManualHostLink : public HostLink {
 public:
  std::string kind() const override { return "manual"; }

 protected:
  void Transmit(const HostCommand&) override {}
};

// The process-wide link; a manual one until the program installs another.
class Host {
 public:
  static HostLink& Link();
  static void Install(std::unique_ptr<HostLink> link);
  static void Reset();  // back to a fresh manual link
};

// Delivers the link's messages at the start of every frame.
class HostLinkSystem : public EngineSystem {
 public:
  void DeliverMessages() override;
  static void InstallInto(class World& world);
};

}  // namespace engine
