#pragma once
// A host in another process, over two pipes: each command the game sends is one line on the
// output, each line on the input is one message. A reader thread collects lines without ever
// blocking the frame; they are delivered on the main thread between frames. A writer thread sends
// the commands, so a host that stops reading cannot stall the game either.
//
// Line format (docs/host-protocol.md): NAME, then a space and the TEXT when there is one, then
// "\n". Both parts are escaped so that anything fits on one line: "\\" backslash, "\n" line
// feed, "\r" carriage return, "\t" tab, "\0" NUL, "\s" space (a space in a name must be written
// so; in the text it may be). A raw "\r" before the line end is dropped.
//
// A run of refused lines is logged once: the first with its reason, the rest as one count
// ("... and 20,971,519 more lines refused") when the run ends (a second without a refusal, or
// the end of input), and every 10 s while it lasts, so that random bytes on the pipe (refused
// lines and good ones mixed) are a few log lines, not one a line.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/host_link.h"

namespace engine {

class PipeHostLink : public HostLink {
 public:
  static constexpr std::size_t kMaxLineBytes = 16u << 20;       // an incoming line, unescaped size aside
  static constexpr std::size_t kMaxPendingOutBytes = 64u << 20;  // commands waiting for the host
  // Messages read but not yet taken by a frame; past either cap further ones are dropped (and
  // counted) until a frame takes them, so a host that floods the pipe cannot exhaust memory.
  static constexpr std::size_t kMaxIncomingMessages = 4096;
  static constexpr std::size_t kMaxIncomingBytes = 64u << 20;

  // Reads from `inFd` and writes to `outFd`; closes `outFd` at the end when `ownsOut`.
  PipeHostLink(int inFd, int outFd, bool ownsOut = false);
  // Standard input and output. Standard output then belongs to the protocol: whatever else the
  // process prints there goes to standard error instead.
  static std::unique_ptr<PipeHostLink> ForStandardStreams();
  ~PipeHostLink() override;
  PipeHostLink(const PipeHostLink&) = delete;
  PipeHostLink& operator=(const PipeHostLink&) = delete;

  std::string kind() const override { return "pipe"; }
  void Poll() override;

  // Stops accepting commands and waits (at most `seconds`) until the queued ones are written.
  void Flush(double seconds);

  static std::string Escape(std::string_view text, bool isName);
  static bool Unescape(std::string_view text, std::string& out);
  static std::string EncodeLine(const std::string& name, const std::string& text);
  // False, with the reason, for an empty name or a bad escape.
  static bool DecodeLine(std::string_view line, HostMessage& out, std::string& error);

 protected:
  void Transmit(const HostCommand& command) override;

 private:
  void ReadLoop();
  void WriteLoop();
  void TakeLine(std::string_view line);
  void Note(std::string text);  // a log line for the main thread; call with the lock held
  // The count lines of a run of refusals and of messages dropped at the cap; lock held.
  void EndRefusals();
  void EndDrops();

  int in_;
  int out_;
  bool ownsOut_;
  int wake_[2] = {-1, -1};  // wakes the reader out of poll() when the link goes

  std::mutex mutex_;
  std::condition_variable outReady_;
  std::condition_variable outDrained_;
  std::deque<HostMessage> incoming_;
  std::deque<std::string> notes_;
  std::deque<std::string> outgoing_;
  std::size_t outgoingBytes_ = 0;
  bool writing_ = false;
  bool stop_ = false;
  bool writeFailed_ = false;
  bool overflowNoted_ = false;
  std::size_t incomingBytes_ = 0;
  bool refusing_ = false;          // a refused line is logged; later ones are counted
  std::chrono::steady_clock::time_point lastRefusal_;
  std::chrono::steady_clock::time_point countedFrom_;
  std::size_t moreRefused_ = 0;
  static constexpr std::chrono::seconds kRefusalQuiet{1};
  static constexpr std::chrono::seconds kRefusalCountEvery{10};
  bool dropping_ = false;          // the incoming queue reached its cap
  bool droppedSincePoll_ = false;
  std::size_t dropped_ = 0;

  // Reader state, touched by the reader thread only.
  std::string partial_;
  bool discarding_ = false;
  std::size_t discarded_ = 0;

  std::thread reader_;
  std::thread writer_;
};

}  // namespace engine
