#include "app/host_sim/sim_picture_server.h"

#include <httplib.h>

#include "engine/core/log.h"

namespace deckhand {

SimPictureServer::SimPictureServer(std::filesystem::path folder)
    : folder_(std::move(folder)), server_(std::make_unique<httplib::Server>()) {}

SimPictureServer::~SimPictureServer() {
  if (thread_.joinable()) {
    // A stop before the thread has started listening would be lost; a listen that ended by itself
    // needs none.
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
    server_->stop();
    // The listening thread waits for the requests being answered before it returns.
    thread_.join();
  }
}

bool SimPictureServer::Start() {
  if (running()) return true;
  if (!server_->set_mount_point("/", folder_.string())) {
    engine::Log::Warning("simulated host: no picture folder " + folder_.string() + "; native ads come without pictures");
    return false;
  }
  // One request a connection, and a short wait for one: a stop never waits long on a client that
  // connected and sent nothing.
  server_->set_keep_alive_max_count(1);
  server_->set_read_timeout(1, 0);
  // A few pictures at a time: one thread answers them in turn (the library's default is a thread
  // per processor).
  server_->new_task_queue = [] { return new httplib::ThreadPool(1); };
  int port = server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    engine::Log::Warning("simulated host: no loopback port for the picture server; native ads come without pictures");
    return false;
  }
  port_ = port;
  // The socket listens from the bind on; a request made before the thread runs waits for it.
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_ = true;
  });
  engine::Log::Info("simulated host: pictures served at " + BaseUrl());
  return true;
}

std::string SimPictureServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace deckhand
