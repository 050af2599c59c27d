// The simulated host's picture server stopped while it answers: a client that asked for a large
// picture and does not read it, one that connected and sent nothing, one that left half way. The
// destructor returns with every thread of the server joined.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/host_sim/sim_picture_server.h"
#include "tests/support/thread_count.h"

namespace {

// A connection to the server, sending `request` (nothing when empty); closed when it goes.
class Client {
 public:
  Client(int port, const std::string& request) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (connected_ && !request.empty()) connected_ = send(fd_, request.data(), request.size(), MSG_NOSIGNAL) > 0;
  }
  ~Client() { Close(); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool connected() const { return connected_; }

 private:
  int fd_;
  bool connected_ = false;
};

TEST(SimPictureServerTest, StopsWhileAnsweringWithEveryThreadJoined) {
  const auto folder = std::filesystem::temp_directory_path() / ("deckhand-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "big.png", std::ios::binary) << std::string(4u << 20, 'p');
  const std::string get = "GET /big.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const int before = testsupport::ThreadsInProcess();
  struct Case {
    const char* what;
    bool idleClient;
    bool clientLeaves;
  } cases[] = {
      {"a large answer nobody reads", false, false},
      {"and a client that sends nothing", true, false},
      {"a client that left half way", false, true},
  };
  for (const Case& c : cases) {
    {
      deckhand::SimPictureServer server(folder);
      ASSERT_TRUE(server.Start()) << c.what;
      const int port = std::stoi(server.BaseUrl().substr(server.BaseUrl().rfind(':') + 1));
      Client idle(port, c.idleClient ? "" : get);
      Client busy(port, get);
      EXPECT_TRUE(idle.connected() && busy.connected()) << c.what;
      if (c.clientLeaves) busy.Close();
    }
    EXPECT_EQ(testsupport::ThreadsInProcessOnceSettled(before), before) << c.what;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
