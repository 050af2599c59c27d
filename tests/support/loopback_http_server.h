#pragma once
// A real HTTP server on 127.0.0.1 with a port the system picks, for tests of downloads. Routes are
// registered before Start; `Hold` answers only after Release (or the server's end), so a client's
// time-out can pass without the test sleeping.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() = default;
  ~LoopbackHttpServer() { Stop(); }

  httplib::Server& server() { return server_; }

  // Answers `path` only once Release is called.
  void Hold(const std::string& path) {
    server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  void Start() {
    // One request a connection: a stop then need not wait out a client's idle keep-alive.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    // The socket listens from the bind on: a connection made before the thread runs waits for it.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // One request answered before any other: the server library keeps a static that its threads
    // start on their first request, thread-safely, in code not built for ThreadSanitizer, which
    // then takes two threads starting it at once for a race.
    httplib::Client warmUp("127.0.0.1", port_);
    warmUp.set_connection_timeout(5);
    warmUp.Get("/deckhand-warm-up");
  }
  void Stop() {
    Release();
    if (thread_.joinable()) {
      // A stop before the thread has started listening would be lost.
      while (!server_.is_running()) std::this_thread::yield();
      server_.stop();
      thread_.join();
    }
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

}  // namespace testsupport
