#pragma once
// HTTP GET downloads that never hold up a frame. Transfers run on one worker thread (libcurl's
// multi interface; the library is opened with the first download, and without it every download
// ends as NetworkError); their results are handed to the callbacks on the main thread at the start
// of a frame, with the host's messages. Only http:// and https:// are fetched (redirects included):
// any other URL is refused with one log line and reported as Refused, never synchronously.
//
// A download is owned by its `HttpDownload` ticket: cancelling or destroying the ticket drops the
// transfer, and a result that was already finished is then thrown away, so a view that was reset
// or destroyed is never touched by a late answer. Tickets belong to the main thread.
//
//   engine::HttpRequest request;
//   request.url = url;
//   slot_ = engine::HttpDownload::Start(request, [this](engine::HttpResult& r) { if (r.ok()) Use(r.body); });
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct HttpRequest {
  std::string url;
  // The body may be at most this long; a longer one (announced or received) ends as TooLarge.
  std::size_t maxBytes = 8u << 20;
  int connectTimeoutMs = 10'000;  // to open the connection
  int totalTimeoutMs = 30'000;    // for the whole transfer
  // Empty: the body is kept in memory (`HttpResult::body`). Otherwise it is written to this file:
  // first to "<file>.part", renamed over `file` only when complete; a failed transfer leaves no
  // file behind (an older `file` stays as it was).
  std::filesystem::path file;
};

struct HttpResult {
  enum class Status {
    Ok,            // a 2xx answer, whole
    Refused,       // not an http or https URL
    HttpError,     // the server answered with 4xx or 5xx (`httpCode`)
    NetworkError,  // no connection, reset, bad TLS, malformed answer...
    TimedOut,      // the connect or total time-out passed
    TooLarge,      // the body is over `maxBytes`
    FileError,     // the destination file could not be written
  };
  Status status = Status::NetworkError;
  long httpCode = 0;               // 0 when no answer came
  std::string body;                // memory downloads only
  std::filesystem::path file;      // file downloads: where the body is, when Ok
  std::string error;               // for the log line ("HTTP 404", "timed out after 300 ms", ...)
  bool ok() const { return status == Status::Ok; }
};

const char* HttpStatusName(HttpResult::Status status);

class HttpDownload {
 public:
  using Callback = std::function<void(HttpResult&)>;

  HttpDownload() = default;
  ~HttpDownload() { Cancel(); }
  HttpDownload(HttpDownload&& other) noexcept;
  HttpDownload& operator=(HttpDownload&& other) noexcept;
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  // Queues the GET; `done` runs once on the main thread, at the start of a later frame (or in
  // DeliverFinished), unless the ticket is cancelled first.
  static HttpDownload Start(HttpRequest request, Callback done);

  // Drops the transfer; its callback will not run. Harmless on an empty or finished ticket.
  void Cancel();
  // Started, and its callback has not run yet.
  bool pending() const;

  // Runs the callbacks of every finished download; the frame loop calls this each frame.
  static void DeliverFinished();
  // Downloads started whose callbacks have not run (cancelled ones excluded).
  static std::size_t InFlight();
  // Cancels every download (a world reset does this).
  static void CancelAll();
  // Cancels every download and stops the worker thread, waiting for it: at quit, before the exit
  // handlers run. A later Start begins a new worker.
  static void Shutdown();

  // True for "http://..." and "https://..." (scheme in any case).
  static bool AllowedUrl(const std::string& url);

 private:
  explicit HttpDownload(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

}  // namespace engine
