#pragma once
// The web's host link: the host is the page's JavaScript (a platform's SDK, or the simulated host
// the page ships), through the page API of engine/platform/web/page_host.js:
//   deckhand.onCommand = (method, text) => { ... };   // commands from the game
//   deckhand.send(method, text);                      // messages to the game
//   deckhand.sendLine("callMsg reward");              // or one line of the pipe's format
// Messages keep the pipe host's limits and faults (docs/host-protocol.md): a message over 16 MB,
// an empty or malformed one is refused with one log line; past 4096 queued messages or 64 MB in a
// frame further ones are dropped and counted; nothing the page sends can stop the game. Commands
// reach the page at once, in order.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/host_link.h"

namespace engine {

class PageHostLink : public HostLink {
 public:
  static constexpr std::size_t kMaxMessageBytes = 16u << 20;
  static constexpr std::size_t kMaxIncomingMessages = 4096;
  static constexpr std::size_t kMaxIncomingBytes = 64u << 20;

  PageHostLink();
  ~PageHostLink() override;
  std::string kind() const override { return "page"; }
  void Poll() override;

  // From the page: one message, or one line of the pipe's format.
  void TakeMessage(std::string_view method, std::string_view text);
  void TakeLine(std::string_view line);
  void Refuse(const std::string& why);

 protected:
  void Transmit(const HostCommand& command) override;

 private:
  void EndDrops();

  std::size_t queuedThisFrame_ = 0;
  std::size_t bytesThisFrame_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace engine
