/*
 * Runs HttpDownload against an HTTP server on loopback and checks what reaches the callback: body
 * or file, status, and whether a call comes at all. Answers are delivered by World frames, so a
 * test starts a download, keeps its ticket alive and then drives the frames itself, through Fetch
 * for a whole answer or RunUntil for a condition. The ticket is the lifetime rule: once it is
 * cancelled, dropped or assigned over, its callback stays silent. Transfers run on a worker
 * thread, which Shutdown joins and a later Start brings back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "engine/net/http_download.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/thread_count.h"

namespace {

namespace fs = std::filesystem;
using engine::HttpDownload;
using engine::HttpRequest;
using engine::HttpResult;
using Status = HttpResult::Status;

const std::string kPicture(3000, 'p');

// 8u << 20 is 8 MiB, far above what the routes send. An empty file path leaves the answer in body;
// with a path it goes to disk and body stays empty.
HttpRequest Request(std::string url, std::size_t maxBytes = 8u << 20, fs::path file = {}) {
  HttpRequest r;
  r.url = std::move(url);
  r.maxBytes = maxBytes;
  r.file = std::move(file);
  return r;
}

class HttpDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetForTests();
    auto& s = server.server();
    s.Get("/picture", [](const httplib::Request&, httplib::Response& res) { res.set_content(kPicture, "image/png"); });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'b'), "image/png"); });
    // No length announced: the cap must hold on the bytes as they come.
    s.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
      // Called again and again with the bytes sent so far: 64 chunks of 1000, then done at offset
      // 64000. A cap of 10000 is passed in the eleventh chunk, long before the end.
      res.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 64000) {
          sink.done();
        } else {
          std::string chunk(1000, 's');
          sink.write(chunk.data(), chunk.size());
        }
        return true;
      });
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/picture"); });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Hold("/slow");
    server.Start();
    dir = fs::temp_directory_path() / ("deckhand-http-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    HttpDownload::CancelAll();
    server.Stop();
    fs::remove_all(dir);
  }

  // Runs real frames until the callback has run. The bound only keeps a broken build from hanging.
  HttpResult Fetch(HttpRequest request) {
    std::optional<HttpResult> got;
    // Declared after got, so it is destroyed first: if the wait gives up, the ticket drops the
    // download before the variable its callback writes to is gone.
    HttpDownload ticket = HttpDownload::Start(std::move(request), [&](HttpResult& r) { got = std::move(r); });
    RunUntil([&] { return got.has_value(); });
    EXPECT_TRUE(got.has_value()) << "no answer";
    return got.value_or(HttpResult{});
  }
  template <typename Pred>
  void RunUntil(Pred done) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is checked before each frame, so one already met runs none. The short sleep
    // leaves the worker time to transfer between frames.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      engine::World::Instance().Frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  testsupport::LoopbackHttpServer server;
  fs::path dir;
};

TEST_F(HttpDownloadTest, AnswersFromALoopbackServer) {
  struct Case {
    const char* path;
    std::size_t maxBytes;
    Status status;
    long httpCode;
  };
  // An httpCode of 0 means the code isn't compared. 4999 is one byte under what /big sends, while
  // the cap of kPicture.size() shows that a body of just that size is still allowed.
  const Case cases[] = {
      {"/picture", 8u << 20, Status::Ok, 200},
      {"/moved", 8u << 20, Status::Ok, 200},        // a redirect inside http is followed
      {"/picture", kPicture.size(), Status::Ok, 200},  // exactly at the cap
      {"/missing", 8u << 20, Status::HttpError, 404},
      {"/broken", 8u << 20, Status::HttpError, 500},
      {"/big", 4999, Status::TooLarge, 0},
      {"/big-stream", 10000, Status::TooLarge, 0},
      {"/to-file", 8u << 20, Status::Refused, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResult r = Fetch(Request(server.Url(c.path), c.maxBytes));
    // Names rather than enum values, so a failure prints readable text; the std::string makes this
    // a comparison of contents, not of pointers.
    EXPECT_EQ(engine::HttpStatusName(r.status), std::string(engine::HttpStatusName(c.status))) << r.error;
    if (c.httpCode) {
      EXPECT_EQ(r.httpCode, c.httpCode);
    }
    if (c.status == Status::Ok) {
      EXPECT_EQ(r.body, kPicture);
    } else {
      EXPECT_FALSE(r.error.empty());
    }
  }
}

TEST_F(HttpDownloadTest, TimesOutWithoutHoldingUpFrames) {
  HttpRequest request = Request(server.Url("/slow"));
  request.connectTimeoutMs = 1000;
  // Shorter than the connect limit: connecting to loopback is quick, so it is the total limit that
  // runs out while the answer is held.
  request.totalTimeoutMs = 300;
  std::optional<HttpResult> got;
  HttpDownload ticket = HttpDownload::Start(request, [&](HttpResult& r) { got = std::move(r); });
  int frames = 0;
  RunUntil([&] {
    ++frames;
    return got.has_value();
  });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->status, Status::TimedOut) << got->error;
  // The frames went on while the server kept the answer back.
  EXPECT_GT(frames, 1);
}

TEST_F(HttpDownloadTest, RefusesOtherSchemesWithOneLogLine) {
  for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x", "httpx://x", "//127.0.0.1/"}) {
    SCOPED_TRACE(url);
    engine::LogCapture log;
    bool called = false;
    HttpResult got;
    HttpDownload ticket = HttpDownload::Start(Request(url), [&](HttpResult& r) {
      called = true;
      got = r;
    });
    // The refusal is known and logged inside Start, but the callback still waits for a frame, as
    // it does for an answer from the server.
    EXPECT_FALSE(called) << "a callback must never run inside Start";
    EXPECT_EQ(log.Count("download refused, not an http or https URL"), 1);
    RunUntil([&] { return called; });
    EXPECT_EQ(got.status, Status::Refused);
  }
  EXPECT_TRUE(HttpDownload::AllowedUrl("HTTPS://example.org/a.png"));
}

TEST_F(HttpDownloadTest, CancelledOrDroppedTicketsChangeNothing) {
  int lateCalls = 0;
  HttpDownload cancelled = HttpDownload::Start(Request(server.Url("/picture")), [&](HttpResult&) { ++lateCalls; });
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.pending());
  { HttpDownload dropped = HttpDownload::Start(Request(server.Url("/picture")), [&](HttpResult&) { ++lateCalls; }); }
  HttpDownload held = HttpDownload::Start(Request(server.Url("/slow")), [&](HttpResult&) { ++lateCalls; });
  HttpDownload moved = std::move(held);
  EXPECT_TRUE(moved.pending());
  moved = HttpDownload();  // assigning over a ticket cancels what it held
  // A later download's answer arrives; none of the dropped ones ever calls back.
  HttpResult after = Fetch(Request(server.Url("/picture")));
  EXPECT_EQ(after.status, Status::Ok);
  // Lets the held answer go before more frames run, so the /slow download would have its chance to
  // call back if it were still alive.
  server.Release();
  for (int i = 0; i < 30; ++i) engine::World::Instance().Frame(1.0f / 60);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(HttpDownload::InFlight(), 0u);

  // A world reset drops what is under way.
  bool called = false;
  HttpDownload pending = HttpDownload::Start(Request(server.Url("/picture")), [&](HttpResult&) { called = true; });
  engine::World::Reset();
  EXPECT_FALSE(pending.pending());
  for (int i = 0; i < 30; ++i) engine::World::Instance().Frame(1.0f / 60);
  EXPECT_FALSE(called);
}

// Quitting while transfers run (one held by the server, one answered at once): the worker stops and
// is joined every time, no callback runs after, and the next download starts a worker anew. The
// quick one may well be answered in the frames before the quit; only a call after it is late.
TEST_F(HttpDownloadTest, ShutdownJoinsTheWorkerMidTransferAndALaterDownloadStartsAnew) {
  ASSERT_TRUE(Fetch(Request(server.Url("/picture"))).ok());  // the server's threads are all up now
  // The baseline is taken with the server's threads up and the download worker gone; a worker left
  // behind by a round then shows as one thread too many.
  HttpDownload::Shutdown();
  const int threads = testsupport::ThreadsInProcess();
  int shutdowns = 0;
  int late = 0;
  auto callback = [&] {
    // Each callback keeps the number of shutdowns at its start. In round 3 that is 3: a call
    // before the quit sees 3 and is fine, one after it sees 4 and counts as late.
    return [&, startedBefore = shutdowns](HttpResult&) {
      if (shutdowns > startedBefore) ++late;
    };
  };
  for (int round = 0; round < 25; ++round) {
    HttpDownload held = HttpDownload::Start(Request(server.Url("/slow")), callback());
    HttpDownload quick = HttpDownload::Start(Request(server.Url("/picture")), callback());
    // 0 to 3 frames, so the quit meets the transfers at different stages.
    for (int frame = 0; frame < round % 4; ++frame) engine::World::Instance().Frame(1.0f / 60);
    HttpDownload::Shutdown();
    ++shutdowns;
    EXPECT_FALSE(held.pending());
    EXPECT_EQ(testsupport::ThreadsInProcessOnceSettled(threads), threads) << "round " << round;
  }
  for (int i = 0; i < 10; ++i) engine::World::Instance().Frame(1.0f / 60);
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(Fetch(Request(server.Url("/picture"))).ok());
}

TEST_F(HttpDownloadTest, WritesToAFileOnlyWhenWhole) {
  // SetUp makes only dir, so the download has to create nested itself.
  fs::path file = dir / "nested" / "package.zip";
  HttpResult ok = Fetch(Request(server.Url("/picture"), 8u << 20, file));
  ASSERT_EQ(ok.status, Status::Ok) << ok.error;
  EXPECT_EQ(ok.file, file);
  EXPECT_TRUE(ok.body.empty());
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kPicture);

  // Failures leave the earlier file as it was and nothing half-written beside it.
  for (const char* path : {"/missing", "/big"}) {
    SCOPED_TRACE(path);
    // The 4000 cap lets /big's 5000 bytes fail on size, while /missing fails with its 404. A size
    // still at 3000 shows that the earlier download was not replaced.
    HttpResult bad = Fetch(Request(server.Url(path), 4000, file));
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(fs::file_size(file), kPicture.size());
    EXPECT_FALSE(fs::exists(dir / "nested" / "package.zip.part"));
  }

  // Linux allows no new folders under /proc, even for root, so the server answers well and the
  // failure comes from the file.
  HttpResult unwritable = Fetch(Request(server.Url("/picture"), 8u << 20, "/proc/no-such-dir/x.zip"));
  EXPECT_EQ(unwritable.status, Status::FileError);
}

}  // namespace
