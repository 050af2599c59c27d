// The simulated host on the real loop: its answers from the built-in settings and from a config
// file, the rewarded video in each mode (on simulated real time), the close button and the click
// it takes from the UI under it, toasts, banners, the shake, quitting, and the link factory.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host_sim/host_links.h"
#include "app/host_sim/sim_host_link.h"
#include "engine/core/application.h"
#include "engine/core/data_error.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/net/http_download.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "host/client_ide_system.h"
#include "host/host_picture.h"
#include "host/native_ad_layout.h"
#include "host/vantor_navite_ad_data.h"
#include "host/q_operate_function.h"
#include "host_fixture.h"
#include "temp_assets.h"

using namespace deckhand;
using deckhand::testing::HostFixture;

namespace {

// A screen size in pixels at which the banner test lays out one and the same overlay: 16:9, the
// wider 2340x1080 and the 4:3 1440x1080.
struct ScreenCase {
  int width, height;
};

// Frames per simulated second. Seconds and the video test turn times into frame counts with it, so
// it has to agree with the time by which one Frame moves the game on.
constexpr int kFps = 60;

// Gives each test a 1280x720 screen, working input and a scratch folder for config files and
// pictures. A test calls UseSim to install the host before it sends requests, then runs frames and
// looks at the callbacks, the overlay or the log.
class SimHostTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::InstallInput();
    // The quit flag belongs to the process and not to the fixture, so it is cleared before and
    // after each test; otherwise the quit test would leave it set for the next one.
    engine::Application::quitRequested() = false;
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // in one process use the same path, which TearDown empties between them.
    dir_ = std::filesystem::temp_directory_path() / ("deckhand-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    engine::Application::quitRequested() = false;
    HostFixture::TearDown();
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Installs a simulated host in place of the current link. Without JSON the path stays empty and
  // Load uses the built-in settings; with JSON the text goes to host.json in dir_, so relative
  // paths in it are resolved against dir_. The installed link belongs to the Host, so the returned
  // reference must not be used after another link is installed.
  SimHostLink& UseSim(const std::string& configJson = "") {
    std::string file;
    if (!configJson.empty()) {
      file = (dir_ / "host.json").string();
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // Load opens the file.
      std::ofstream(file) << configJson;
    }
    auto link = std::make_unique<SimHostLink>(SimHostConfig::Load(file));
    // Taken before the move, which leaves link empty.
    SimHostLink* raw = link.get();
    engine::Host::Install(std::move(link));
    return *raw;
  }
  // One entry for each answer to a video request, in order. A list shows a missing answer and a
  // doubled one alike, which a single flag would not.
  std::vector<bool> videoResults;
  // Sends the request that the game sends for a rewarded video. The callback appends to
  // videoResults through this, so the fixture must still exist when the answer comes.
  void RequestVideo(const std::string& reason = "Coins") {
    ClientIdeSystem::Control("ADShowVideo", reason, true, VideoCallback([this](bool ok) { videoResults.push_back(ok); }));
  }
  // Runs the frames that make up s seconds. Adding a half rounds to the nearest frame: 0.5 s gives
  // 30.5, cut to 30, and a product that float error leaves just under a whole number does not lose
  // a frame.
  static void Seconds(float s) { Frame(static_cast<int>(s * kFps + 0.5f)); }
  // Presses and releases at one point, in screen pixels. The press gets a frame of its own so that
  // the release is seen as a later event, and two more frames let the click take effect: three
  // frames in all, or 0.05 s, which the video test adds to its clock.
  static void Click(engine::Vec2 at) {
    engine::Input::FeedPointerDown(0, at);
    Frame();
    engine::Input::FeedPointerUp(0, at);
    Frame(2);
  }
  std::filesystem::path dir_;
};

TEST_F(SimHostTest, AnswersFromTheBuiltInSettings) {
  UseSim();
  // Optionals tell a callback that did not run from one that brought an empty value; the package
  // paths below are answered, but with an empty list.
  std::optional<ChannelObj> channel;
  std::optional<std::string> privacy;
  std::optional<std::vector<std::string>> paths;
  std::optional<engine::Sprite> picture;
  // Picture slots are counted from 1, so the receiver needs one entry before slot 1 can be asked
  // for.
  receiver->customizeImgArr.push_back(engine::Sprite{});
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) { channel = c; }));
  ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([&](const std::string& t) { privacy = t; }));
  ClientIdeSystem::Control("onAbPath", PathsCallback([&](const std::vector<std::string>& p) { paths = p; }));
  ClientIdeSystem::Control("CustomizeImg", 1, ImageCallback([&](const engine::Sprite& s) { picture = s; }));
  Frame();
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->initChannel, Channel::test);
  EXPECT_TRUE(channel->moreGames && channel->ysclBtn && channel->showMail && channel->showExit && channel->showAdIcon);
  EXPECT_FALSE(channel->mail.empty());
  ASSERT_TRUE(privacy);
  EXPECT_NE(privacy->find("隐私政策"), std::string::npos);
  EXPECT_NE(privacy->find("Privacy Policy"), std::string::npos);
  ASSERT_TRUE(paths);
  EXPECT_TRUE(paths->empty());
  // This asks whether the callback ran, not whether the sprite it brought holds a picture.
  EXPECT_TRUE(picture) << "answered with the built-in picture";
  EXPECT_TRUE(log.Contains("没有自定义图片使用默认参数"));
}

TEST_F(SimHostTest, AConfigFileReplacesTheRecordTextPathsAndPictures) {
  // The odd size of 6x3 identifies this picture when the answer's width is checked.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(s, (dir_ / "slot1.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  UseSim(R"({"channel":{"channelName":"oppo","safeSize":12},"privacyText":"short text",
             "packages":["pkg/a",""],"pictures":{"1":"slot1.png","2":"missing.png"}})");
  std::optional<ChannelObj> channel;
  // Collecting the texts in a list makes a second answer to the same request fail the comparison.
  std::vector<std::string> texts;
  std::vector<std::string> paths;
  std::vector<engine::Sprite> pictures;
  receiver->customizeImgArr = {engine::Sprite{}, engine::Sprite{}};
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) { channel = c; }));
  ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([&](const std::string& t) { texts.push_back(t); }));
  ClientIdeSystem::Control("onAbPath", PathsCallback([&](const std::vector<std::string>& p) { paths = p; }));
  ClientIdeSystem::Control("CustomizeImg", 1, ImageCallback([&](const engine::Sprite& p) { pictures.push_back(p); }));
  ClientIdeSystem::Control("CustomizeImg", 2, ImageCallback([&](const engine::Sprite& p) { pictures.push_back(p); }));
  Frame();
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->initChannel, Channel::oppo);
  EXPECT_EQ(channel->safeSize, 12);
  // The built-in record has moreGames on and this config does not mention it, so the config's
  // record takes the place of the built-in one and is not merged into it.
  EXPECT_FALSE(channel->moreGames);
  EXPECT_EQ(texts, (std::vector<std::string>{"short text"}));
  // A relative package path is joined to the config file's folder, while an empty entry stays
  // empty and does not turn into the folder itself.
  EXPECT_EQ(paths, (std::vector<std::string>{(dir_ / "pkg/a").lexically_normal().string(), ""}));
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_TRUE(pictures[0]);
  EXPECT_EQ(pictures[0].picture->width(), 6);
  EXPECT_FALSE(pictures[1]) << "an unreadable file falls back to the built-in slot";
  EXPECT_TRUE(log.Contains("missing.png cannot be read"));
}

TEST_F(SimHostTest, OperationsAnswerTheSceneEntryRequestsTheyName) {
  UseSim(R"({"operations":{"1":"Random props","2":"Lucky bag rain"}})");
  engine::World::Instance().CreateGameObject("Operations")->AddComponent<QOperateFunction>();
  // A scene entry number and the log line that shows its operation was accepted.
  struct Case {
    int scene;
    const char* accepted;  // nullptr: no answer
  };
  for (const Case& c : {Case{1, "接收到类型Random props,请求显示"}, Case{2, "接收到类型Lucky bag rain,请求显示"},
                        Case{3, nullptr}}) {
    SCOPED_TRACE(c.scene);
    // Cleared for each case, so that the count of 1 below can come from this request alone.
    log.Clear();
    ClientIdeSystem::Control("onReqOperate", c.scene);
    Frame();
    if (c.accepted) {
      EXPECT_EQ(log.Count(c.accepted), 1);
    } else {
      // Both accepted lines start with this text, so searching for it alone rules out an answer of
      // either type for scene 3, which the config leaves out.
      EXPECT_EQ(log.Count("接收到类型"), 0);
    }
  }
}

// One run of the rewarded video: the settings, a possible click and what the game should have been
// told by the end. Empty results mean that no answer comes.
struct VideoCase {
  const char* config;
  float clickAt;     // seconds after the request at which the close button is clicked; < 0: never
  float answeredAt;  // when the answer is due
  std::vector<bool> results;
};

// Each case installs a new host, asks for a video and checks twice: 0.1 s before the answer is due
// nothing may have come, and 0.1 s after it the results must match and the video must be gone.
TEST_F(SimHostTest, RewardedVideoEndsByItsModeOnRealTime) {
  const VideoCase cases[] = {
      {R"({"video":"watch","videoSeconds":3})", -1, 3, {true}},
      {R"({"video":"skip","videoSeconds":2})", -1, 2, {false}},
      {R"({"video":"none","videoSeconds":1})", -1, 10, {}},
      {R"({"videoSeconds":4})", -1, 4, {true}},                       // the player watched it all
      {R"({"videoSeconds":4})", 1, 1.05f, {false}},                   // the player closed it early
      {R"({"video":"watch","videoSeconds":2})", 0.5f, 2, {true}},   // no close button to press
  };
  for (const VideoCase& c : cases) {
    videoResults.clear();
    SimHostLink& sim = UseSim(c.config);
    engine::Time::SetTimeScale(0);  // a paused game still counts real seconds
    RequestVideo();
    float elapsed = 0;
    // Moves on to t seconds after the request, not by t seconds. A time already passed runs no
    // frames and leaves the clock alone. In the early close case the click ends at 1.05, so
    // runTo(0.95) does nothing and runTo(1.15) runs 6 frames.
    auto runTo = [&](float t) {
      if (t > elapsed) Frame(static_cast<int>((t - elapsed) * kFps + 0.5f));
      elapsed = std::max(elapsed, t);
    };
    if (c.clickAt >= 0) {
      runTo(c.clickAt);
      EXPECT_TRUE(videoResults.empty()) << c.config;
      Click(SimHostOverlay::CloseButtonRect(engine::Screen::width(), engine::Screen::height()).Center());
      // Click ran three frames that runTo did not count.
      elapsed += 3.0f / kFps;
    }
    runTo(c.answeredAt - 0.1f);
    // The check before the due time is left out where the click itself brings the answer: with a
    // click at 1 and an answer at 1.05, 0.95 is not past 1.1. In the watch case 1.9 is past 0.6,
    // so the check runs and shows that the click at 0.5 did not end the video.
    if (c.clickAt < 0 || c.answeredAt - 0.1f > c.clickAt + 0.1f) {
      EXPECT_TRUE(videoResults.empty()) << c.config;
    }
    // For "none" this is 10.1 s after the request, far beyond its videoSeconds of 1, and the list
    // must still be empty.
    runTo(c.answeredAt + 0.1f);
    EXPECT_EQ(videoResults, c.results) << c.config;
    EXPECT_FALSE(sim.videoShowing()) << c.config;
    engine::Time::SetTimeScale(1);
  }
}

// The same point is clicked before, during and after a video, and the game button's own counter
// tells who received each click.
TEST_F(SimHostTest, TheCloseClickNeverReachesTheGameUnderIt) {
  // A full-screen game button under the ad screen.
  engine::World& w = engine::World::Instance();
  engine::GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* buttonObject = w.CreateGameObject("GameButton", &canvas->transform());
  auto* rect = buttonObject->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so it
  // lies under every point clicked here.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  buttonObject->AddComponent<engine::Image>();
  auto* button = buttonObject->AddComponent<engine::Button>();
  int gameClicks = 0;
  button->onClick.Subscribe([&] { ++gameClicks; });

  // Thirty seconds is far longer than the clicks below take, so the false answer can come from the
  // close button alone and not from the video's end.
  UseSim(R"({"videoSeconds":30})");
  engine::Vec2 close = SimHostOverlay::CloseButtonRect(engine::Screen::width(), engine::Screen::height()).Center();
  // A control click: it proves that the button really is under the close button's place, without
  // which the unchanged count later would mean nothing.
  Click(close);
  ASSERT_EQ(gameClicks, 1) << "without a video the button takes clicks";

  RequestVideo();
  Frame();
  Click({10, 700});  // off the close button: swallowed, the video goes on
  EXPECT_TRUE(videoResults.empty());
  Click(close);
  EXPECT_EQ(videoResults, (std::vector<bool>{false}));
  // Covers both clicks made during the video, the one beside the close button and the one on it.
  EXPECT_EQ(gameClicks, 1);
  Click(close);
  EXPECT_EQ(gameClicks, 2) << "after the video the game has its clicks back";
}

// The overlay keeps all three placements but draws one text for them, naming one and counting the
// others as "(+2)".
TEST_F(SimHostTest, PlacementsThatComeTogetherShareOneBannerSlotAboveTheDialogsTitles) {
  SimHostLink& sim = UseSim();
  // What the pause menu's opening sends, and the icon ad beside it.
  ClientIdeSystem::Control("ADShowNative", "101");
  ClientIdeSystem::Control("TestADInterstitial");
  ClientIdeSystem::Control("showIconNavtive");
  Frame();
  ASSERT_EQ(sim.overlay().banners().size(), 3u);
  for (const ScreenCase& s : {ScreenCase{1920, 1080}, ScreenCase{2340, 1080}, ScreenCase{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine::DrawList list;
    // The link hands out its overlay as const, while AppendTo is not a const method.
    const_cast<SimHostOverlay&>(sim.overlay()).AppendTo(list, s.width, s.height);
    std::vector<const engine::DrawText*> banners;
    for (const auto& item : list.items) {
      // Toasts and other overlay texts may be in the list too; a banner is told by the " ad" in
      // its text.
      if (item.kind == engine::DrawItem::Kind::Text && item.text.text.find(" ad") != std::string::npos) {
        banners.push_back(&item.text);
      }
    }
    ASSERT_EQ(banners.size(), 1u) << "one slot";
    EXPECT_NE(banners[0]->text.find("(+2)"), std::string::npos) << banners[0]->text;
    // A dialog's title starts 40 below the top of its card, and the tallest card (the pause
    // menu's 720 of the 1080-high canvas) starts 180 down.
    const float titleTop = (180 + 40) * s.height / 1080.0f;
    // Screen y grows downwards, so this is the slot's lower edge. The limit grows with the screen
    // height; at 1080, the height of all three cases, it is 220 pixels.
    EXPECT_LE(banners[0]->screenRect.y + banners[0]->screenRect.height, titleTop);
  }
}

TEST_F(SimHostTest, AlertsToastVibrationsShakePlacementsShowABanner) {
  SimHostLink& sim = UseSim();
  ClientIdeSystem::Control("ADShowAlert", "金币不足");
  ClientIdeSystem::Control("TestADInterstitial");
  ClientIdeSystem::Control("ADShowNative", "101");
  ClientIdeSystem::Control("onVibrateShort");
  Frame();
  EXPECT_EQ(sim.overlay().toasts(), (std::vector<std::string>{"金币不足"}));
  ASSERT_EQ(sim.overlay().banners().size(), 2u);
  // Banners keep the order of their requests, so the second one belongs to ADShowNative and
  // carries its placement id.
  EXPECT_NE(sim.overlay().banners()[1].find("101"), std::string::npos);
  EXPECT_NE(sim.overlay().ShakeOffset(), (engine::Vec2{0, 0}));

  // The shake moves what the game drew; the overlay itself goes on top.
  engine::DrawList list;
  engine::DrawQuad q;
  q.screenRect = {100, 100, 10, 10};
  list.Add(q);
  // Read before AppendTo, because the check below needs the very offset by which the quad is
  // moved.
  engine::Vec2 offset = sim.overlay().ShakeOffset();
  const_cast<SimHostOverlay&>(sim.overlay()).AppendTo(list, 1280, 720);
  // AppendTo shifts what is already in the list and then adds its own items, so it has to be
  // called after the game has drawn.
  EXPECT_FLOAT_EQ(list.items[0].quad.screenRect.x, 100 + offset.x);
  EXPECT_GT(list.items.size(), 1u);

  // The shake is over within half a second, while toasts and banners stay for longer.
  Seconds(0.5f);
  EXPECT_EQ(sim.overlay().ShakeOffset(), (engine::Vec2{0, 0}));
  // Together with the half second above this goes past kToastSeconds, so the toast and both
  // banners have run out.
  Seconds(SimHostOverlay::kToastSeconds);
  EXPECT_TRUE(sim.overlay().toasts().empty());
  EXPECT_TRUE(sim.overlay().banners().empty());
}

// A paused game (time scale 0) still sees its toasts go, and a toast never lies over a usable
// button: it moves down past the buttons where it would go, and stays put for a button that is
// hidden or not usable.
TEST_F(SimHostTest, ToastsRunOnRealTimeAndKeepClearOfTheButtonsOnScreen) {
  engine::World& w = engine::World::Instance();
  engine::GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // A wide button across the top of the screen, where a toast goes first, and another under it.
  auto makeButton = [&](const char* name, float top, float height) {
    // Makes a button as wide as the canvas whose upper edge lies top units below the canvas's
    // upper edge.
    engine::GameObject* g = w.CreateGameObject(name, &canvas->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, height};
    // Canvas y grows upwards, hence the minus sign. With the anchor and pivot at the top, First
    // covers 90 to 210 from the top of the screen and Second 230 to 310.
    rect->SetAnchoredPosition({0, -top});
    g->AddComponent<engine::Image>();
    return g->AddComponent<engine::Button>();
  };
  engine::Button* first = makeButton("First", 90, 120);
  engine::Button* second = makeButton("Second", 230, 80);
  // A caption hanging under the second one, as under the HUD's round buttons.
  engine::GameObject* caption = w.CreateGameObject("Caption", &second->transform());
  auto* captionRect = caption->AddComponent<engine::RectTransform>();
  // Anchored to the lower edge of Second with its pivot at its own top, the caption hangs outside
  // its parent and covers 310 to 350.
  captionRect->anchorMin = {0, 0};
  captionRect->anchorMax = {1, 0};
  captionRect->pivot = {0.5f, 1};
  captionRect->sizeDelta = {0, 40};
  SimHostLink& sim = UseSim();
  // Gives the upper edge of the first toast in pixels from the top of the screen, or -1 when no
  // toast is placed.
  auto toastTop = [&] {
    std::vector<engine::Rect> places = sim.overlay().ToastRects(1280, 720);
    return places.empty() ? -1.0f : places[0].y;
  };
  // Strict comparisons, so rectangles that merely touch at an edge do not count as overlapping.
  auto overlaps = [](engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };

  ClientIdeSystem::Control("ADShowAlert", "金币不足");
  Frame();
  std::vector<engine::Rect> places = sim.overlay().ToastRects(1280, 720);
  ASSERT_EQ(places.size(), 1u);
  for (engine::Button* b : {first, second}) {
    EXPECT_FALSE(overlaps(places[0], b->GetComponent<engine::RectTransform>()->ScreenRect())) << b->gameObject().name;
  }
  EXPECT_GE(places[0].y, 310) << "below both buttons";
  EXPECT_GE(places[0].y, 350) << "and below the caption under the second";

  // The toast may now lie over Second and its caption. It still has to clear First, which ends at
  // 210, and must start before 230, where Second begins; avoiding both would have put it at 350 or
  // lower.
  second->interactable = false;
  Frame();
  float pastFirst = toastTop();
  EXPECT_GE(pastFirst, 210);
  EXPECT_LT(pastFirst, 230) << "a button that cannot be used is no reason to move further";
  first->gameObject().SetActive(false);
  Frame();
  EXPECT_LT(toastTop(), 120) << "a hidden button neither: the toast is back under the HUD's top row";

  // From here on game time stands still, so just real time can use up what is left of the toast.
  engine::Time::SetTimeScale(0);
  Seconds(SimHostOverlay::kToastSeconds + 0.1f);
  EXPECT_TRUE(sim.overlay().toasts().empty()) << "the toast ran out while the game was paused";
  engine::Time::SetTimeScale(1);
}

TEST_F(SimHostTest, QuitEndsTheProgram) {
  UseSim();
  ClientIdeSystem::Control("ADShowQuit");
  // Checked without running a frame: the flag is set while the request is being handled.
  EXPECT_TRUE(engine::Application::quitRequested());
}

// An unknown kind is the caller's mistake and throws invalid_argument, while a config that cannot
// be used throws DataError. An empty path is no error for "sim" and means the built-in settings.
TEST_F(SimHostTest, TheFactoryMakesEachKindAndRefusesTheRest) {
  EXPECT_EQ(MakeHostLink("manual", "")->kind(), "manual");
  EXPECT_EQ(MakeHostLink("sim", "")->kind(), "sim");
  EXPECT_THROW(MakeHostLink("socket", ""), std::invalid_argument);

  // Each text breaks a single rule: an unknown mode, a negative length, a slot that is no number,
  // a value of the wrong type, an unknown key, a top level that is no object, broken JSON. "Lucky
  // bag rain" is accepted for scene 2 above, so it is the 4 that is refused there.
  const char* faults[] = {
      R"({"video":"maybe"})", R"({"videoSeconds":-1})", R"({"pictures":{"x":"a.png"}})", R"({"packages":"a"})",
      R"({"channel":7})",     R"({"colour":"red"})",    "[1,2]",                          "{not json",
      R"({"operations":{"4":"Lucky bag rain"}})", R"({"operations":{"2":3}})", R"({"operations":"Random props"})",
  };
  for (const char* fault : faults) {
    std::string file = (dir_ / "bad.json").string();
    // Opening the stream empties the file, so nothing of the previous fault is left in it.
    std::ofstream(file) << fault;
    EXPECT_THROW(MakeHostLink("sim", file), engine::DataError) << fault;
  }
  // A path that was given must exist; the built-in settings do not stand in for a missing file.
  EXPECT_THROW(MakeHostLink("sim", (dir_ / "absent.json").string()), engine::DataError);
}

// A path that is not a file (a device without end, a folder) is refused by name, never read until
// memory runs out; the message says which option or key gave it.
TEST_F(SimHostTest, PathsThatAreNotFilesAreRefusedNamingTheirOptionOrKey) {
  const std::pair<std::string, const char*> configs[] = {{"/dev/zero", "not a regular file"},
                                                         {dir_.string(), "is a directory"}};
  for (const auto& [path, why] : configs) {
    try {
      MakeHostLink("sim", path);
      // Reached when nothing was thrown. It records the failure and lets the other path be tried.
      ADD_FAILURE() << path << " was read";
    } catch (const engine::DataError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("--host-config " + path + ": "), std::string::npos) << msg;
      EXPECT_NE(msg.find(why), std::string::npos) << msg;
    }
  }
  // Unlike the config's own path, a bad picture path does not stop the host from loading: the
  // fault is logged with its slot and the request is answered with the receiver's empty sprite.
  // The "." is resolved to the config's folder, hence a directory.
  UseSim(R"({"pictures":{"3":"/dev/zero","4":"."}})");
  std::vector<engine::Sprite> pictures;
  receiver->customizeImgArr = {engine::Sprite{}, engine::Sprite{}, engine::Sprite{}, engine::Sprite{}};
  ClientIdeSystem::Control("CustomizeImg", 3, ImageCallback([&](const engine::Sprite& p) { pictures.push_back(p); }));
  ClientIdeSystem::Control("CustomizeImg", 4, ImageCallback([&](const engine::Sprite& p) { pictures.push_back(p); }));
  Frame();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_FALSE(pictures[0]);
  EXPECT_FALSE(pictures[1]);
  EXPECT_TRUE(log.Contains("\"pictures\" slot 3: /dev/zero is not a regular file"));
  EXPECT_TRUE(log.Contains("\"pictures\" slot 4: "));
  EXPECT_TRUE(log.Contains("is a directory"));
}

}  // namespace

// Follows the sample ads from the request to the picture bytes: the messages are caught before the
// game sees them, read with the game's own parser, and the picture addresses in them are then
// downloaded.
TEST_F(SimHostTest, WithNativeAdsItSendsEachSampleWithPicturesItServesItself) {
  SimHostLink& sim = UseSim(R"({"nativeAds": true})");
  std::vector<engine::HostMessage> answers;
  // Replacing the link's receiver brings the raw messages here, so the game's usual handling of
  // them does not run.
  engine::Host::Link().receiver = [&](const engine::HostMessage& m) { answers.push_back(m); };
  const auto& samples = sim.config().nativeAdSamples;
  ASSERT_GE(samples.size(), 2u);
  std::set<int> fullLayouts;
  bool mini = false, iconForm = false;
  // One full view and one icon request for each sample gives the host enough requests to work
  // through its list in both forms.
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ClientIdeSystem::Control("ADShowNative", "101");
    ClientIdeSystem::Control("showIconNavtive", "0_100");
  }
  Frame();
  std::vector<std::string> urls;
  for (const auto& m : answers) {
    ASSERT_TRUE(m.method == "callNaviteData" || m.method == "callIconNaviteData") << m.method;
    std::string error;
    // A sample counts as good when the parser that the game uses accepts it.
    auto ad = VantorNaviteAdData::FromJson(m.payload, error);
    ASSERT_TRUE(ad) << error;
    ASSERT_FALSE(ad->adList.empty());
    const VantorNaviteAdItem& item = ad->adList[0];
    // Full answers are sorted by the layout their creativeType leads to, and the set drops
    // repeats. Icon answers are told apart by icon.type, where 2 is the mini form.
    if (m.method == "callNaviteData") fullLayouts.insert(static_cast<int>(LayoutOf(item.creativeType)));
    else (ad->icon.type == 2 ? mini : iconForm) = true;
    for (const auto& u : item.imgUrlList) urls.push_back(u);
    if (!item.icon.empty()) urls.push_back(item.icon);
  }
  EXPECT_EQ(fullLayouts.size(), 5u) << "every layout of the full view";
  EXPECT_TRUE(mini && iconForm);
  EXPECT_TRUE(sim.overlay().banners().empty());

  // Every picture comes over real HTTP from the host's loopback server and is one.
  ASSERT_FALSE(urls.empty());
  int pictures = 0;
  std::vector<engine::HttpDownload> downloads;
  for (const std::string& url : urls) {
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    engine::HttpRequest r;
    r.url = url;
    // The handles stay in the vector for the whole wait. The callback copies url, as it runs after
    // this pass of the loop has ended.
    downloads.push_back(engine::HttpDownload::Start(r, [&pictures, url](engine::HttpResult& res) {
      auto p = HostPicture::FromBytes(reinterpret_cast<const std::uint8_t*>(res.body.data()), res.body.size(), url);
      EXPECT_EQ(p.status, HostPicture::Status::Picture) << url << ": " << res.error;
      // Counted even when the check above fails, so a bad picture is reported at once and does not
      // hold the loop until the deadline.
      ++pictures;
    }));
  }
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (pictures < static_cast<int>(urls.size()) && std::chrono::steady_clock::now() < giveUp) {
    // Finished downloads reach their callbacks through this call, so waiting without it would not
    // get anywhere. The short sleep keeps the loop from using a whole core.
    engine::HttpDownload::DeliverFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(pictures, static_cast<int>(urls.size()));
  // Outside the server's folder nothing is served.
  std::string base = urls[0].substr(0, urls[0].find('/', 7));
  std::optional<engine::HttpResult> outside;
  engine::HttpRequest r;
  // The ".." tries to climb out of the folder that is served.
  r.url = base + "/../host/channel.json";
  auto d = engine::HttpDownload::Start(r, [&](engine::HttpResult& res) { outside = res; });
  // Shares the 20 second deadline with the loop above. If it passes, outside stays empty and the
  // ASSERT reports a missing answer, as distinct from a refusal.
  while (!outside && std::chrono::steady_clock::now() < giveUp) {
    engine::HttpDownload::DeliverFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(outside);
  EXPECT_FALSE(outside->ok());
}

// Without "nativeAds" the placement gives a banner and sends no message, so the one message at the
// end must come from the key.
TEST_F(SimHostTest, TheNKeySendsTheNextSampleWithoutTheSetting) {
  SimHostLink& sim = UseSim();
  std::vector<engine::HostMessage> answers;
  engine::Host::Link().receiver = [&](const engine::HostMessage& m) { answers.push_back(m); };
  ClientIdeSystem::Control("ADShowNative", "101");
  Frame();
  EXPECT_TRUE(answers.empty()) << "without \"nativeAds\" a placement is a banner";
  EXPECT_EQ(sim.overlay().banners().size(), 1u);
  // The key is held for two frames and exactly one message is expected, so holding it must not
  // send a sample each frame.
  engine::Input::FeedKey("N", true);
  Frame(2);
  engine::Input::FeedKey("N", false);
  Frame(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].method, "callNaviteData");
}
