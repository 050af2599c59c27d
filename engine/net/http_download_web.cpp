// HttpDownload on the web: the browser fetches (emscripten_fetch, an XMLHttpRequest), no thread.
// The same promises as the desktop's: callbacks run on the main thread at the start of a frame,
// the body cap and both time-outs hold (checked each frame, as the browser's own time-out covers
// only the whole transfer), a file download goes to "<file>.part" and is renamed when whole.
//
// Emscripten 3.1.6's emscripten_fetch_close on a transfer still running frees the fetch while the
// request goes on writing into it; a transfer is therefore aborted first (the request itself, from
// JavaScript) and closed only once it has stopped, and never from inside its own callbacks.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/error_boundary.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "engine/net/http_download.h"

namespace engine {
namespace {

std::string UrlForLog(const std::string& url) {
  constexpr std::size_t kShown = 160;
  return url.size() <= kShown ? url : url.substr(0, kShown) + "... (" + std::to_string(url.size()) + " bytes)";
}

struct Transfer {
  HttpRequest request;
  HttpDownload::Callback done;
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0;
  bool finished = false;  // the browser is done with it (success or error)
  bool succeeded = false;
  bool tooLarge = false;
  std::optional<HttpResult> refusal;  // answered without a transfer
};

struct Waiting {
  std::map<std::uint64_t, Transfer> transfers;
  std::uint64_t nextId = 1;
};

Waiting& TheWaiting() {
  static Waiting waiting;
  return waiting;
}

Transfer* Find(void* userData) {
  auto& all = TheWaiting().transfers;
  auto it = all.find(reinterpret_cast<std::uintptr_t>(userData));
  return it == all.end() ? nullptr : &it->second;
}

void OnSuccess(emscripten_fetch_t* f) {
  if (Transfer* t = Find(f->userData)) t->finished = t->succeeded = true;
}
void OnError(emscripten_fetch_t* f) {
  if (Transfer* t = Find(f->userData)) t->finished = true;
}
void OnProgress(emscripten_fetch_t* f) {
  Transfer* t = Find(f->userData);
  if (!t) return;
  const std::uint64_t loaded = f->dataOffset + f->numBytes;
  if (std::max<std::uint64_t>(loaded, f->totalBytes) > t->request.maxBytes) t->tooLarge = true;
}

// Stops a transfer and frees it; safe at any state, outside the fetch's callbacks.
void Close(Transfer& t) {
  if (!t.fetch) return;
  if (!t.finished) {
    EM_ASM({ var xhr = Fetch.xhrs[$0 - 1]; if (xhr) xhr.abort(); }, t.fetch->id);
  }
  emscripten_fetch_close(t.fetch);
  t.fetch = nullptr;
}

HttpResult Result(Transfer& t, double nowMs) {
  using S = HttpResult::Status;
  HttpResult res;
  if (t.refusal) return *t.refusal;
  emscripten_fetch_t* f = t.fetch;
  res.httpCode = f ? static_cast<long>(f->status) : 0;
  const double elapsed = nowMs - t.startedMs;
  const bool connected = f && f->readyState >= 2;
  if (t.tooLarge || (t.succeeded && f->numBytes > t.request.maxBytes)) {
    res.status = S::TooLarge;
    res.error = "the body is over " + std::to_string(t.request.maxBytes) + " bytes";
  } else if (!t.finished) {
    res.status = S::TimedOut;
    res.httpCode = 0;
    res.error = connected ? "timed out after " + std::to_string(t.request.totalTimeoutMs) + " ms"
                          : "no connection within " + std::to_string(t.request.connectTimeoutMs) + " ms";
  } else if (res.httpCode >= 400 || (t.succeeded && (res.httpCode < 200 || res.httpCode > 299))) {
    res.status = S::HttpError;
    res.error = "HTTP " + std::to_string(res.httpCode);
  } else if (!t.succeeded) {
    res.status = elapsed >= t.request.totalTimeoutMs ? S::TimedOut : S::NetworkError;
    res.httpCode = 0;
    res.error = res.status == S::TimedOut ? "timed out after " + std::to_string(t.request.totalTimeoutMs) + " ms"
                                          : "the browser could not fetch it (no connection, or refused by the server's rules)";
  } else if (!t.request.file.empty()) {
    std::filesystem::path part = t.request.file;
    part += ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    bool written = out && std::fwrite(f->data, 1, f->numBytes, out) == f->numBytes;
    if (out && std::fclose(out) != 0) written = false;
    std::error_code ec;
    if (written) std::filesystem::rename(part, t.request.file, ec);
    if (!written || ec) {
      std::filesystem::remove(part, ec);
      res.status = S::FileError;
      res.error = "cannot write " + t.request.file.string();
    } else {
      res.status = S::Ok;
      res.file = t.request.file;
    }
  } else {
    res.status = S::Ok;
    res.body.assign(f->data, f->numBytes);
  }
  return res;
}

class DeliverySystem : public EngineSystem {
 public:
  void DeliverMessages() override { HttpDownload::DeliverFinished(); }
  void OnWorldReset() override { HttpDownload::CancelAll(); }
};

void InstallDelivery() {
  static DeliverySystem system;
  World::Instance().AddSystem(&system);
}

const ResetRegistration httpReset("HttpDownload", [] { HttpDownload::CancelAll(); });

}  // namespace

HttpDownload HttpDownload::Start(HttpRequest request, Callback done) {
  InstallDelivery();
  Waiting& w = TheWaiting();
  const std::uint64_t id = w.nextId++;
  Transfer& t = w.transfers[id];
  t.done = std::move(done);
  t.startedMs = emscripten_get_now();
  if (!AllowedUrl(request.url)) {
    Log::Warning("download refused, not an http or https URL: " + UrlForLog(request.url));
    HttpResult res;
    res.status = HttpResult::Status::Refused;
    res.error = "not an http or https URL";
    t.refusal = std::move(res);
    t.request = std::move(request);
    return HttpDownload(id);
  }
  t.request = std::move(request);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(std::max(1, t.request.totalTimeoutMs));
  attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  t.fetch = emscripten_fetch(&attr, t.request.url.c_str());
  return HttpDownload(id);
}

void HttpDownload::Cancel() {
  if (!id_) return;
  auto& all = TheWaiting().transfers;
  auto it = all.find(std::exchange(id_, 0));
  if (it == all.end()) return;
  Close(it->second);
  all.erase(it);
}

bool HttpDownload::pending() const { return id_ && TheWaiting().transfers.count(id_); }

void HttpDownload::DeliverFinished() {
  auto& all = TheWaiting().transfers;
  if (all.empty()) return;
  const double now = emscripten_get_now();
  std::vector<std::pair<Callback, HttpResult>> ready;
  for (auto it = all.begin(); it != all.end();) {
    Transfer& t = it->second;
    const double elapsed = now - t.startedMs;
    const bool connected = t.fetch && t.fetch->readyState >= 2;
    const bool late = !t.finished && (elapsed >= t.request.totalTimeoutMs ||
                                      (!connected && elapsed >= t.request.connectTimeoutMs));
    if (!(t.refusal || t.finished || t.tooLarge || late)) {
      ++it;
      continue;
    }
    HttpResult res = Result(t, now);
    Close(t);
    ready.emplace_back(std::move(t.done), std::move(res));
    it = all.erase(it);
  }
  for (auto& answer : ready) {
    Callback& cb = answer.first;
    HttpResult& res = answer.second;
    if (cb) CallGuarded([&] { cb(res); }, [] { return std::string("a download's callback"); });
  }
}

std::size_t HttpDownload::InFlight() { return TheWaiting().transfers.size(); }

void HttpDownload::CancelAll() {
  auto& all = TheWaiting().transfers;
  for (auto& [id, t] : all) Close(t);
  all.clear();
}

// No thread to stop on the web: quitting drops the transfers under way.
void HttpDownload::Shutdown() { CancelAll(); }

}  // namespace engine
