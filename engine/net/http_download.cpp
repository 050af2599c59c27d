/*
 * Runs HTTP downloads on one background thread and hands their results to callbacks on the main
 * thread. Start files the callback under a fresh id and queues a job; the worker drives its
 * transfers through a single libcurl multi handle and posts each outcome to a finished queue,
 * which DeliverFinished empties when the frame loop delivers messages. Job, cancel and finished
 * queues sit behind the worker's mutex, but the callback map has no lock, so starting, cancelling
 * and delivering all belong on the main thread. Erasing a callback is what makes a cancel final: a
 * result that arrives later finds no entry and is dropped.
 */
#include "engine/net/http_download.h"


#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/error_boundary.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "engine/net/curl_library.h"

namespace engine {
namespace {

// A URL in a log line: enough to recognise it, never a megabyte of it.
std::string UrlForLog(const std::string& url) {
  constexpr std::size_t kShown = 160;
  // A 200-byte URL is logged as its first 160 bytes followed by "... (200 bytes)".
  return url.size() <= kShown ? url : url.substr(0, kShown) + "... (" + std::to_string(url.size()) + " bytes)";
}

struct Job {
  std::uint64_t id = 0;
  HttpRequest request;
};

struct Finished {
  std::uint64_t id = 0;
  HttpResult result;
};

// One transfer on the worker thread.
struct Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  std::FILE* out = nullptr;
  std::filesystem::path part;
  std::string body;
  std::size_t received = 0;
  bool tooLarge = false;
  std::string fileError;
  char errorText[CURL_ERROR_SIZE] = {};

  // A non-empty `part` means the .part file is still unfinished, so a cancelled or failed transfer
  // leaves nothing on disk. End clears `part` once the file has been renamed. The libcurl handle
  // is not freed here: Drop must run first.
  ~Transfer() {
    if (out) std::fclose(out);
    if (!part.empty()) {
      std::error_code ec;
      std::filesystem::remove(part, ec);
    }
  }

  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::size_t n = size * count;
    // Compares against the room left instead of adding, so a huge chunk cannot overflow the sum.
    // With maxBytes 100 and 90 received, a chunk of 20 is over the remaining 10 and is rejected
    // whole; a chunk of 10 still fits.
    if (n > t->request.maxBytes - std::min(t->received, t->request.maxBytes)) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->received += n;
    if (t->out) {
      if (std::fwrite(data, 1, n, t->out) != n) {
        t->fileError = "cannot write " + t->part.string();
        return 0;
      }
    } else {
      t->body.append(data, n);
    }
    return n;
  }
};

// The worker thread and its queues. Everything below `mutex` is shared with the main thread.
class Worker {
 public:
  Worker() {
    curl_ = CurlLibrary::Get(unavailable_);
    if (!curl_) {
      Log::Error("downloads are off: " + unavailable_);
      return;
    }
    curl_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multi_init();
    // Started last, because Run uses curl_ and multi_ without a lock and they must be set by then.
    thread_ = std::thread([this] { Run(); });
  }

  // The order matters: the flag is set under the lock, the wakeup cuts the poll short, and the
  // join waits until Run has dropped its transfers. Only then is the multi handle free of easy
  // handles and safe to clean up.
  ~Worker() {
    if (!curl_) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    curl_->multi_wakeup(multi_);
    thread_.join();
    curl_->multi_cleanup(multi_);
    curl_->global_cleanup();
  }

  void Add(Job job) {
    if (!curl_) {
      HttpResult res;
      res.status = HttpResult::Status::NetworkError;
      res.error = "no HTTP library: " + unavailable_;
      // The failure goes through the finished queue like any other result, so the callback still
      // runs at delivery and not inside Start.
      Post({job.id, std::move(res)});
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_->multi_wakeup(multi_);
  }

  void Cancel(std::uint64_t id) {
    if (!curl_) return;  // nothing in flight: its result, if any, is dropped by the main thread
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = std::find_if(incoming_.begin(), incoming_.end(), [id](const Job& j) { return j.id == id; });
      if (it != incoming_.end()) {
        incoming_.erase(it);
        return;
      }
      // The worker has already taken this job, so only it may touch the transfer. An id that has
      // finished meanwhile matches nothing in Run and is ignored.
      cancels_.push_back(id);
    }
    curl_->multi_wakeup(multi_);
  }

  // A result that never reached the worker (a refused URL).
  void Post(Finished f) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(f));
  }

  std::deque<Finished> TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::deque<Finished> out;
    // Swapping keeps the lock short and lets callbacks run without it; a callback may start or
    // cancel a download, which takes the same mutex.
    out.swap(done_);
    return out;
  }

 private:
  void Run() {
    // Owned by this thread alone, so it needs no lock. Keyed by easy handle because that is how
    // libcurl names a finished transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::deque<Job> jobs;
      std::vector<std::uint64_t> cancels;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) break;
        jobs.swap(incoming_);
        cancels.swap(cancels_);
      }
      for (Job& job : jobs) {
        std::unique_ptr<Transfer> t = Begin(std::move(job));
        if (!t) continue;
        CURL* easy = t->easy;
        curl_->multi_add_handle(multi_, easy);
        active.emplace(easy, std::move(t));
      }
      for (std::uint64_t id : cancels) {
        for (auto it = active.begin(); it != active.end(); ++it) {
          if (it->second->id != id) continue;
          Drop(*it->second);
          active.erase(it);
          break;
        }
      }
      int running = 0;
      curl_->multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        // End comes before Drop: it queries the easy handle, and `msg` is no longer valid once
        // that handle leaves the multi. Erasing the transfer before Post also means a leftover
        // .part file is removed before the main thread can see the result.
        Finished f{it->second->id, End(*it->second, msg->data.result)};
        Drop(*it->second);
        active.erase(it);
        Post(std::move(f));
      }
      // Sleeps until there is network activity, a wakeup from Add, Cancel or the destructor, or
      // one second has passed.
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : active) Drop(*t);
  }

  // Sets up the transfer, or posts its failure and returns null.
  std::unique_ptr<Transfer> Begin(Job job) {
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->request = std::move(job.request);
    const HttpRequest& r = t->request;
    if (!r.file.empty()) {
      std::error_code ec;
      // An error here is not checked, since the fopen below then fails and reports it.
      if (r.file.has_parent_path()) std::filesystem::create_directories(r.file.parent_path(), ec);
      t->part = r.file;
      // Appends to the name itself: "maps/a.zip" becomes "maps/a.zip.part", in the same directory,
      // so the final step is a plain rename.
      t->part += ".part";
      t->out = std::fopen(t->part.c_str(), "wb");
      if (!t->out) {
        t->part.clear();  // nothing of ours to remove
        HttpResult res;
        res.status = HttpResult::Status::FileError;
        res.error = "cannot create " + r.file.string() + ".part";
        Post({t->id, std::move(res)});
        return nullptr;
      }
    }
    CURL* e = curl_->easy_init();
    t->easy = e;
    curl_->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Start checks only the first URL; this holds redirects to the same two schemes.
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for timeouts, which does not suit a transfer off the main
    // thread.
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The loopback never goes through a proxy the player's environment may name.
    curl_->easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // At least 1 ms, because libcurl reads 0 as its default for connecting and as no limit at all
    // for the total time below.
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, r.connectTimeoutMs)));
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, r.totalTimeoutMs)));
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Deckhand");
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    // The Transfer lives on the heap, so this pointer and the error buffer's stay valid when the
    // unique_ptr moves into `active`.
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    return t;
  }

  HttpResult End(Transfer& t, CURLcode code) {
    HttpResult res;
    curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &res.httpCode);
    std::string detail = t.errorText[0] ? t.errorText : curl_->easy_strerror(code);
    using S = HttpResult::Status;
    // Size and file errors are tested first: Write stops a transfer by returning 0, which libcurl
    // reports as a write error, and that would otherwise come out as NetworkError.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      res.status = S::TooLarge;
      res.error = "the body is over " + std::to_string(t.request.maxBytes) + " bytes";
    } else if (!t.fileError.empty()) {
      res.status = S::FileError;
      res.error = t.fileError;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      res.status = S::TimedOut;
      res.error = detail;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      res.status = S::Refused;
      res.error = "redirected to a URL that is not http or https";
    } else if (code != CURLE_OK) {
      res.status = S::NetworkError;
      res.error = detail;
    } else if (res.httpCode < 200 || res.httpCode > 299) {
      res.status = S::HttpError;
      res.error = "HTTP " + std::to_string(res.httpCode);
    } else if (t.out) {
      // Closing flushes buffered data, so a full disk may show only now. The rename happens only
      // after a clean close, and on failure `part` stays set for the destructor to remove.
      bool closed = std::fclose(t.out) == 0;
      t.out = nullptr;
      std::error_code ec;
      if (closed) std::filesystem::rename(t.part, t.request.file, ec);
      if (!closed || ec) {
        res.status = S::FileError;
        res.error = "cannot write " + t.request.file.string() + (ec ? ": " + ec.message() : "");
      } else {
        t.part.clear();  // it is the file now
        res.status = S::Ok;
        res.file = t.request.file;
      }
    } else {
      res.status = S::Ok;
      res.body = std::move(t.body);
    }
    return res;
  }

  void Drop(Transfer& t) {
    if (!t.easy) return;
    // An easy handle must leave the multi before it is cleaned up. Nulling it afterwards makes a
    // second Drop do nothing.
    curl_->multi_remove_handle(multi_, t.easy);
    curl_->easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  const CurlLibrary* curl_ = nullptr;
  std::string unavailable_;  // why curl_ is null
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  bool stop_ = false;
  std::deque<Job> incoming_;
  std::vector<std::uint64_t> cancels_;
  std::deque<Finished> done_;
};

// Main-thread state: the callbacks still waiting, by download id, and the worker, started with
// the first download and stopped by Shutdown (a later download starts a new one). The worker is
// never left to the exit handlers: the libraries its transfers and their servers use may already
// be gone by then.
struct Waiting {
  std::unordered_map<std::uint64_t, HttpDownload::Callback> callbacks;
  // Starts at 1 because 0 marks an empty handle. Shutdown does not reset it, so an old handle
  // cannot match a newer download.
  std::uint64_t nextId = 1;
  std::unique_ptr<Worker> worker;
};

Waiting& TheWaiting() {
  static Waiting waiting;
  return waiting;
}

Worker& TheWorker() {
  Waiting& w = TheWaiting();
  if (!w.worker) w.worker = std::make_unique<Worker>();
  return *w.worker;
}

class DeliverySystem : public EngineSystem {
 public:
  void DeliverMessages() override { HttpDownload::DeliverFinished(); }
  void OnWorldReset() override { HttpDownload::CancelAll(); }
};

void InstallDelivery() {
  // Static because the world keeps a bare pointer to it.
  static DeliverySystem system;
  World::Instance().AddSystem(&system);
}

const ResetRegistration httpReset("HttpDownload", [] { HttpDownload::CancelAll(); });

}  // namespace

HttpDownload HttpDownload::Start(HttpRequest request, Callback done) {
  InstallDelivery();
  Waiting& w = TheWaiting();
  std::uint64_t id = w.nextId++;
  w.callbacks.emplace(id, std::move(done));
  if (!AllowedUrl(request.url)) {
    Log::Warning("download refused, not an http or https URL: " + UrlForLog(request.url));
    HttpResult res;
    res.status = HttpResult::Status::Refused;
    res.error = "not an http or https URL";
    // Posted, not called back directly, so the caller has its handle before the callback runs.
    TheWorker().Post({id, std::move(res)});
  } else {
    TheWorker().Add({id, std::move(request)});
  }
  return HttpDownload(id);
}

void HttpDownload::Cancel() {
  if (!id_) return;
  std::uint64_t id = std::exchange(id_, 0);
  // Nothing is erased when the result was already delivered or cancelled, and then the worker is
  // neither bothered nor started.
  if (TheWaiting().callbacks.erase(id)) TheWorker().Cancel(id);
}

bool HttpDownload::pending() const { return id_ && TheWaiting().callbacks.count(id_); }

void HttpDownload::DeliverFinished() {
  Waiting& w = TheWaiting();
  if (!w.worker) return;  // no download running: no thread started for nothing
  for (Finished& f : w.worker->TakeFinished()) {
    auto it = w.callbacks.find(f.id);
    if (it == w.callbacks.end()) continue;  // cancelled after it finished
    // Moved out and erased before the call: the callback may start a download, which can rehash
    // the map and invalidate `it`, and pending() already reads false inside it.
    Callback cb = std::move(it->second);
    w.callbacks.erase(it);
    if (cb) CallGuarded([&] { cb(f.result); }, [] { return std::string("a download's callback"); });
  }
}

std::size_t HttpDownload::InFlight() { return TheWaiting().callbacks.size(); }

void HttpDownload::CancelAll() {
  Waiting& w = TheWaiting();
  // Returns early so that TheWorker() does not start a thread just to cancel nothing.
  if (w.callbacks.empty()) return;
  std::vector<std::uint64_t> ids;
  for (auto& [id, cb] : w.callbacks) ids.push_back(id);
  w.callbacks.clear();
  for (std::uint64_t id : ids) TheWorker().Cancel(id);
}

void HttpDownload::Shutdown() {
  Waiting& w = TheWaiting();
  // Callbacks still waiting are dropped without being called.
  w.callbacks.clear();
  w.worker.reset();  // drops its transfers and joins its thread
}

}  // namespace engine
