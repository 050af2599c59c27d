#pragma once
// The simulated host's picture server: real HTTP on 127.0.0.1, on a port the system picks, serving
// the files under one folder (assets/sprites/ for the sample native ads). It listens on a thread
// of its own from Start until it is destroyed, and its destructor waits for that thread and for
// the requests it is answering; paths that climb out of the folder are refused by the server
// library. The server library keeps state of its own in the exit handlers, so a server must be
// destroyed before the program's exit begins (the host link goes at quit).
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace deckhand {

class SimPictureServer {
 public:
  explicit SimPictureServer(std::filesystem::path folder);
  ~SimPictureServer();
  SimPictureServer(const SimPictureServer&) = delete;
  SimPictureServer& operator=(const SimPictureServer&) = delete;

  // False (logged) when no loopback port could be had or the folder is missing.
  bool Start();
  bool running() const { return port_ > 0; }
  // "http://127.0.0.1:<port>", the root of the folder.
  std::string BaseUrl() const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listenEnded_{false};
  int port_ = 0;
};

}  // namespace deckhand
