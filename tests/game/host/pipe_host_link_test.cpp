// The pipe link with a host in another process: commands out as escaped lines, messages in,
// delivered between frames; oversized and malformed lines, the end of input and a host that
// stops reading.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/pipe_host_link.h"
#include "host/client_ide_system.h"
#include "host_fixture.h"

extern char** environ;

using namespace deckhand;
using deckhand::testing::HostFixture;
using engine::PipeHostLink;

namespace {

// The peer host process, its standard input and output on two pipes.
class Peer {
 public:
  explicit Peer(std::vector<std::string> args) {
    int toPeer[2], fromPeer[2];
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    std::vector<char*> argv;
    args.insert(args.begin(), DECKHAND_HOST_PIPE_PEER);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toPeer[0]);
    close(fromPeer[1]);
    toPeer_ = toPeer[1];
    fromPeer_ = fromPeer[0];
  }
  ~Peer() {
    if (toPeer_ >= 0) close(toPeer_);
    if (fromPeer_ >= 0) close(fromPeer_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  int toPeer() const { return toPeer_; }
  int fromPeer() const { return fromPeer_; }

 private:
  pid_t pid_ = -1;
  int toPeer_ = -1, fromPeer_ = -1;
};

class PipeLinkTest : public HostFixture {
 protected:
  // Runs frames until `done` holds; the other process needs wall-clock time to answer, so this
  // waits for it (with a bound) but asserts nothing about speed.
  static bool FramesUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Starts the peer and puts a pipe link to it in place of the manual one.
  bool Connect(std::vector<std::string> args) {
    peer_ = std::make_unique<Peer>(std::move(args));
    if (!peer_->started()) return false;
    engine::Host::Install(std::make_unique<PipeHostLink>(peer_->fromPeer(), peer_->toPeer()));
    return true;
  }
  std::filesystem::path record = std::filesystem::temp_directory_path() / ("deckhand-pipe-" + std::to_string(getpid()));
  void TearDown() override {
    HostFixture::TearDown();  // the link and its threads go before the peer's pipes
    peer_.reset();
    std::error_code ec;
    std::filesystem::remove(record, ec);
  }
  std::unique_ptr<Peer> peer_;
};

TEST(PipeLineTest, EveryTextFitsOnOneLineAndComesBackUnchanged) {
  const std::pair<std::string, std::string> cases[] = {
      {"callMsg", "Coins"},
      {"ADShowAlert", "two\nlines\r\nand a \\ backslash\tand tab"},
      {"odd name", "x"},
      {"callYSVal", std::string("nul\0inside", 10)},
      {"callFail", ""},
      {"callChannel", R"({"mail":"a\\nb"})"},
  };
  for (const auto& [name, text] : cases) {
    std::string line = PipeHostLink::EncodeLine(name, text);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << name;
    EXPECT_EQ(line.find('\r'), std::string::npos) << name;
    engine::HostMessage m;
    std::string error;
    ASSERT_TRUE(PipeHostLink::DecodeLine(std::string_view(line).substr(0, line.size() - 1), m, error)) << error;
    EXPECT_EQ(m.method, name);
    EXPECT_EQ(m.payload, text);
  }
  EXPECT_EQ(PipeHostLink::EncodeLine("ADShowAlert", "a\nb\\c d"), "ADShowAlert a\\nb\\\\c d\n");
  EXPECT_EQ(PipeHostLink::EncodeLine("onReady", ""), "onReady\n");

  struct Bad {
    const char* line;
  } bad[] = {{""}, {" payload"}, {"callMsg bad\\q"}, {"callMsg trailing\\"}, {"na\\me x"}};
  for (const Bad& b : bad) {
    engine::HostMessage m;
    std::string error;
    EXPECT_FALSE(PipeHostLink::DecodeLine(b.line, m, error)) << b.line;
    EXPECT_FALSE(error.empty());
  }
  engine::HostMessage m;
  std::string error;
  ASSERT_TRUE(PipeHostLink::DecodeLine("callMsg windows line\r", m, error));
  EXPECT_EQ(m.payload, "windows line");
}

TEST_F(PipeLinkTest, CommandsGoOutAsLinesAndAnswersComeBackBetweenFrames) {
  ASSERT_TRUE(Connect({"echo", record.string()}));
  const std::string tricky = "first line\nsecond \\ line\twith tab";
  std::vector<std::string> texts;
  // The peer echoes every command's text back as a privacy text.
  receiver->ActionString = [&](const std::string& t) { texts.push_back(t); };
  ClientIdeSystem::Control("ADShowAlert", tricky);
  ASSERT_TRUE(FramesUntil([&] { return !texts.empty(); }));
  EXPECT_EQ(texts, (std::vector<std::string>{tricky})) << "through both escapes and back";

  ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([&](const std::string& t) { texts.push_back(t); }));
  ASSERT_TRUE(FramesUntil([&] { return texts.size() == 2; }));
  EXPECT_EQ(texts[1], "");

  ClientIdeSystem::Control("bye");
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("end of input"); }));
  std::ifstream in(record, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(),
            "ADShowAlert first line\\nsecond \\\\ line\\twith tab\n"
            "YinSiZhengCeVal\n"
            "bye\n");
}

TEST_F(PipeLinkTest, OversizedAndMalformedLinesAreRefusedAndTheRestDelivered) {
  ASSERT_TRUE(Connect({"flood"}));
  std::vector<std::string> results;
  std::vector<std::string> texts;
  ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([&](const std::string& t) { texts.push_back(t); }));
  ClientIdeSystem::Control("ADShowVideo", "Coins", VideoCallback([&](bool ok) { results.push_back(ok ? "reward" : "fail"); }));
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("end of input"); }));
  Frame();
  EXPECT_TRUE(texts.empty()) << "the oversized line never reaches the receiver";
  EXPECT_EQ(log.Count("bytes refused (over 16 MB)"), 1);
  EXPECT_EQ(log.Count("line refused: a bad escape"), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"reward"})) << "callMsg after; callFail last finds no request";
  EXPECT_TRUE(log.Contains("err：last")) << "a last line without its line end still counts";
  Frame(10);
  EXPECT_EQ(log.Count("end of input"), 1);
}

TEST_F(PipeLinkTest, AHostThatStopsReadingNeverStopsTheGame) {
  ASSERT_TRUE(Connect({"deaf"}));
  // Enough to fill any pipe buffer many times over.
  for (int i = 0; i < 2000; ++i) ClientIdeSystem::Control("ADShowAlert", std::string(1000, 'a'));
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("commands can no longer be written"); }));
  for (int i = 0; i < 10; ++i) ClientIdeSystem::Control("onReady");
  Frame(5);
  EXPECT_EQ(log.Count("commands can no longer be written"), 1);
  EXPECT_EQ(log.Count("end of input"), 1);
}

// A host that floods the pipe: a long run of refused lines is two log lines (the first refusal and
// a count), and messages past the incoming queue's cap are dropped, counted and said once.
TEST(PipeFloodTest, RefusalsAreCountedOnceAndTheIncomingQueueHasACap) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);
  constexpr std::size_t kBlankLines = 200000, kGoodLines = 10001;
  engine::LogCapture log;
  {
    PipeHostLink link(fds[0], devNull, /*ownsOut=*/true);
    std::size_t delivered = 0;
    link.receiver = [&](const engine::HostMessage&) { ++delivered; };
    // Everything is read before the first frame looks: one run of refusals, one queue overflow.
    std::thread host([&] {
      std::string flood(kBlankLines, '\n');
      for (std::size_t i = 0; i < kGoodLines; ++i) flood += "callMsg m" + std::to_string(i) + "\n";
      for (std::size_t at = 0; at < flood.size();) {
        const ssize_t n = write(fds[1], flood.data() + at, flood.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      close(fds[1]);
    });
    host.join();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log.Contains("end of input") && std::chrono::steady_clock::now() < deadline) {
      link.Poll();
      link.DeliverQueued();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(log.Contains("end of input"));
    // The last lines may be read after a frame took the first ones: at least one queue-full's
    // worth arrives, the rest is dropped, and every good line is one or the other.
    std::size_t dropped = 0;
    const std::regex droppedLine(R"(host pipe: ([0-9,]+) messages dropped while the incoming queue was full)");
    for (const auto& line : log.Lines()) {
      std::smatch m;
      if (std::regex_search(line.text, m, droppedLine)) {
        std::string digits = m[1];
        digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
        dropped += std::stoul(digits);
      }
    }
    EXPECT_GE(delivered, PipeHostLink::kMaxIncomingMessages);
    EXPECT_GT(dropped, 0u);
    EXPECT_EQ(delivered + dropped, kGoodLines);
  }
  close(fds[0]);
  EXPECT_EQ(log.Count("line refused"), 1) << "the first refusal; the rest are a count";
  EXPECT_EQ(log.Count("host pipe: ... and 199,999 more lines refused"), 1);
  EXPECT_TRUE(log.Contains("messages (0 MB) wait for the game, the most it keeps"));
  EXPECT_LE(log.Lines().size(), 10u) << "a flood of 210,001 lines is a handful of log lines";
}

// Random bytes on the pipe are refused lines and good ones mixed, read over many frames: the
// good lines between refused ones do not end the run, so that the refusals stay one line and a
// count rather than a line each.
TEST(PipeFloodTest, RefusalsMixedWithGoodLinesOverManyFramesStayOneRun) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);
  constexpr std::size_t kPairs = 20000;
  engine::LogCapture log;
  {
    PipeHostLink link(fds[0], devNull, /*ownsOut=*/true);
    link.receiver = [](const engine::HostMessage&) {};
    std::thread host([&] {
      for (std::size_t i = 0; i < kPairs; i += 100) {
        std::string chunk;
        for (std::size_t k = 0; k < 100; ++k) chunk += "bad\\q" + std::to_string(i + k) + "\nnoise x\n";
        for (std::size_t at = 0; at < chunk.size();) {
          const ssize_t n = write(fds[1], chunk.data() + at, chunk.size() - at);
          if (n <= 0) break;
          at += static_cast<std::size_t>(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      close(fds[1]);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log.Contains("end of input") && std::chrono::steady_clock::now() < deadline) {
      link.Poll();
      link.DeliverQueued();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    host.join();
    ASSERT_TRUE(log.Contains("end of input"));
  }
  close(fds[0]);
  EXPECT_EQ(log.Count("line refused: a bad escape"), 1);
  std::size_t counted = 0;
  const std::regex countLine(R"(host pipe: \.\.\. and ([0-9,]+) more lines? refused)");
  for (const auto& line : log.Lines()) {
    std::smatch m;
    if (std::regex_search(line.text, m, countLine)) {
      std::string digits = m[1];
      digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
      counted += std::stoul(digits);
    }
  }
  EXPECT_EQ(counted, kPairs - 1) << "every refusal after the first is in a count";
}

}  // namespace
