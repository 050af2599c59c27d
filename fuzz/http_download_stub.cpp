// The download component for the native ad fuzzer, put in at the link: nothing leaves the
// process. Every download started is answered at the next delivery with the answer the fuzzer
// chose (NativeAdFuzzAnswer), so the views' picture handling runs on fuzzed bytes too.
#include <cctype>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/net/http_download.h"

namespace engine {

// Set by the fuzz target before each frame.
HttpResult NativeAdFuzzAnswer;

namespace {

struct Waiting {
  std::unordered_map<std::uint64_t, HttpDownload::Callback> callbacks;
  std::deque<std::uint64_t> order;
  std::uint64_t nextId = 1;
};

Waiting& TheWaiting() {
  static Waiting w;
  return w;
}

}  // namespace

HttpDownload HttpDownload::Start(HttpRequest, Callback done) {
  Waiting& w = TheWaiting();
  std::uint64_t id = w.nextId++;
  w.callbacks.emplace(id, std::move(done));
  w.order.push_back(id);
  return HttpDownload(id);
}

void HttpDownload::Cancel() {
  if (id_) TheWaiting().callbacks.erase(std::exchange(id_, 0));
}

bool HttpDownload::pending() const { return id_ && TheWaiting().callbacks.count(id_); }

void HttpDownload::DeliverFinished() {
  Waiting& w = TheWaiting();
  std::deque<std::uint64_t> order;
  order.swap(w.order);
  for (std::uint64_t id : order) {
    auto it = w.callbacks.find(id);
    if (it == w.callbacks.end()) continue;
    Callback cb = std::move(it->second);
    w.callbacks.erase(it);
    HttpResult answer = NativeAdFuzzAnswer;
    if (cb) cb(answer);
  }
}

std::size_t HttpDownload::InFlight() { return TheWaiting().callbacks.size(); }

void HttpDownload::CancelAll() {
  TheWaiting().callbacks.clear();
  TheWaiting().order.clear();
}

void HttpDownload::Shutdown() { CancelAll(); }

}  // namespace engine
