// The native ad views of the game's own templates on the real loop: the host's description goes
// in through the receiver, pictures come over real HTTP from a loopback server, taps go through
// the input and event systems, and the commands are read back from the host link.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/screen.h"
#include "engine/net/http_download.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "host/ad_canvas_icon_info.h"
#include "host/ad_canvas_info.h"
#include "host/native_ad_layout.h"
#include "host/q_ad_mask.h"
#include "tests/game/ui/shell_fixture.h"
#include "tests/support/loopback_http_server.h"

using namespace deckhand;
using Json = nlohmann::json;

namespace {

// A file that cannot be opened gives an empty string and no error, so the caller has to check the
// result.
std::string ReadAsset(const std::string& path) {
  std::ifstream in(std::string(DECKHAND_ASSETS_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class NativeAdViewsTest : public deckhand::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Must come before the templates are created, because the full ad's canvas picks its shape
    // from the screen when it starts.
    engine::Screen::SetSize(1920, 1080);
    tuna = ReadAsset("sprites/fish/Tuna.png");
    ASSERT_FALSE(tuna.empty());
    auto& s = server.server();
    // Any number is answered with the same picture. The numbers only make the URLs differ, so a
    // test can name several pictures and count the requests.
    s.Get(R"(/pic/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(tuna, "image/png");
    });
    // Answers with success but with HTML, so the failure comes from decoding the data and not from
    // the request.
    s.Get("/text.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>no</html>", "text/html"); });
    s.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the limit, the smallest size that must be refused.
      res.set_content(std::string(NativeAdPictures::kMaxBytes + 1, 'x'), "image/png");
    });
    server.Hold("/slow.png");
    server.Start();
    engine::Resources::Instantiate("UI/ADCanvas");
    engine::Resources::Instantiate("UI/ADCanvasIcon");
    // The views set their Instance when they start, so a frame has to pass before the pointers are
    // read.
    Frame();
    full = ADCanvasInfo::Instance();
    icon = ADCanvasIconInfo::Instance();
    ASSERT_TRUE(full && icon);
  }
  void TearDown() override {
    // The downloads are cancelled first, so that none can finish into a view while the server and
    // then the world are taken down.
    engine::HttpDownload::CancelAll();
    server.Stop();
    ShellFixture::TearDown();
  }

  std::string Pic(int n) const { return server.Url("/pic/" + std::to_string(n) + ".png"); }

  // Builds a description with one ad in it. The extra pair of braces around the ad makes adList an
  // array; without it the JSON library would read the pairs as a plain object. The list of URLs
  // may be empty.
  static Json Ad(int creativeType, std::vector<std::string> urls, std::string id = "ad-7") {
    return {{"code", 200},
            {"adList",
             {{{"adId", id},
               {"title", "Reel Deal"},
               {"source", "Harbour Games"},
               {"clickBtnTxt", "Play"},
               {"imgUrlList", urls},
               {"creativeType", creativeType}}}},
            {"config", {{"closeBtnWidth", 90}, {"closeBtnHeight", 70}, {"closePosX", -10}, {"closePosY", 14}}}};
  }
  // Goes through the receiver as JSON text and does not call the view, so parsing and dispatch are
  // tested along with the layout.
  void ShowFull(const Json& ad) { Deliver("callNaviteData", ad.dump()); }
  void ShowIcon(const Json& ad) { Deliver("callIconNaviteData", ad.dump()); }

  // Real frames until `done`; the bound only keeps a broken build from hanging.
  template <typename Pred>
  void FramesUntil(Pred done) {
    // Running out of time is not reported here. The loop simply ends, and the checks that follow
    // in the test have to fail.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void AllPicturesIn(const NativeAdPictures& p) {
    // Zero pending means that each download has ended, well or badly. Whether a picture arrived
    // must be checked separately with HasPicture.
    FramesUntil([&] { return p.pending() == 0; });
  }

  static bool Active(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  // Both parts matter: a slot counts as filled when it has a sprite and its image is enabled, so a
  // reset may clear either one.
  static bool HasPicture(const engine::Handle<engine::Image>& i) { return i && i->sprite && i->enabled(); }

  // Which of the full view's groups show.
  std::string FullGroups() const {
    // Joins the names of the groups that show, so a group left on from an earlier ad appears as,
    // for example, "image video" and fails the comparison. No group gives an empty string.
    std::string out;
    auto add = [&out](const char* name, const engine::Handle<engine::GameObject>& g) {
      if (Active(g)) out += std::string(out.empty() ? "" : " ") + name;
    };
    add("image", full->AdImageGroup);
    add("video", full->AdVideoGroup);
    add("small", full->AdSmallGroup);
    add("three", full->AdThreeGroup);
    return out;
  }

  testsupport::LoopbackHttpServer server;
  std::string tuna;
  std::atomic<int> hits{0};
  // Both pointers belong to the world. After a test destroys a view they dangle, and the view must
  // be fetched again through Instance().
  ADCanvasInfo* full = nullptr;
  ADCanvasIconInfo* icon = nullptr;
};

TEST_F(NativeAdViewsTest, EachCreativeTypeShowsItsLayoutAndReportsOnce) {
  struct Case {
    int creativeType;
    const char* groups;
  };
  // The cases run on one view with no reset between them, so each also proves that the layout
  // before it was switched off. Types without a group, such as 5 or 203, still show the ad and are
  // still reported.
  const Case cases[] = {
      {2, "image"}, {3, "image"}, {4, "image"}, {102, "image"}, {104, "image"}, {6, "video"},  {9, "video"},
      {109, "video"}, {7, "small"}, {107, "small"}, {8, "three"}, {108, "three"}, {5, ""},     {105, ""},
      {0, ""},      {101, ""},    {203, ""},      {-3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.creativeType);
    // Remembers how much has been sent so far, so the counts below cover this case alone.
    std::size_t mark = Mark();
    ShowFull(Ad(c.creativeType, {Pic(1), Pic(2), Pic(3)}, "id-" + std::to_string(c.creativeType)));
    EXPECT_EQ(FullGroups(), c.groups);
    EXPECT_TRUE(Active(full->NativeAd));
    EXPECT_EQ(full->AdTitle->text, "Reel Deal");
    EXPECT_EQ(full->AdSourceText->text, "Harbour Games");
    EXPECT_EQ(full->AdBtnText->text, "Play");
    // Together with the next check: one report was sent in all, and that one carries this ad's id.
    EXPECT_EQ(CountSentNamed("reportAdShow", mark), 1);
    EXPECT_EQ(CountSent("reportAdShow", "id-" + std::to_string(c.creativeType), mark), 1);
    EXPECT_EQ(full->adId, "id-" + std::to_string(c.creativeType));
  }
  EXPECT_TRUE(log.Contains("=================>>>>>>>>>>>"));
  EXPECT_TRUE(log.Contains("============>希纳是"));
  EXPECT_TRUE(log.Contains("creativeType 107 加载SmallImage"));
}

TEST_F(NativeAdViewsTest, MissingPicturesStopOrNotAsTheLayoutSays) {
  struct Case {
    const char* what;
    int creativeType;
    std::vector<std::string> urls;
    bool shown;
  };
  // The image and three-picture layouts cannot do without pictures and stop, while the small
  // layout and a type without a group go on. Type 108 also stops when there are more pictures than
  // slots, here four for three.
  const Case cases[] = {
      {"103 with an empty first URL", 103, {""}, false},
      {"3 without a list", 3, {}, false},
      {"106 with an empty first URL", 106, {"", "x"}, false},
      {"107 with an empty first URL", 107, {""}, true},
      {"7 without a list", 7, {}, true},
      {"8 without a list", 8, {}, false},
      {"108 with four pictures for three slots", 108, {"a", "b", "c", "d"}, false},
      {"5 without a list", 5, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hides the ad of the case before, which would otherwise still be active and make a stopped
    // case look shown.
    full->onCallNativeClose();
    std::size_t mark = Mark();
    ShowFull(Ad(c.creativeType, c.urls));
    EXPECT_EQ(Active(full->NativeAd), c.shown);
    EXPECT_EQ(CountSentNamed("reportAdShow", mark), c.shown ? 1 : 0);
  }
  // A code 200 without ads stops too.
  full->onCallNativeClose();
  std::size_t mark = Mark();
  ShowFull(Json{{"code", 200}, {"adList", Json::array()}});
  EXPECT_FALSE(Active(full->NativeAd));
  // Compares the whole count of messages, so it covers any command and not just the report.
  EXPECT_EQ(Mark(), mark);
}

TEST_F(NativeAdViewsTest, ACodeOtherThan200ResetsTheViewAndSendsNothing) {
  ShowFull(Ad(3, {Pic(1)}));
  AllPicturesIn(full->pictures());
  // Makes sure that the view is really filled, since otherwise the reset below would have nothing
  // to clear.
  ASSERT_TRUE(HasPicture(full->AdImage));
  Json bad = Ad(3, {Pic(1)});
  // The description is otherwise complete and valid, so the code is the sole reason for the reset.
  bad["code"] = 500;
  std::size_t mark = Mark();
  ShowFull(bad);
  EXPECT_EQ(Mark(), mark);
  EXPECT_EQ(FullGroups(), "");
  EXPECT_EQ(full->AdTitle->text, "");
  EXPECT_EQ(full->AdSourceText->text, "");
  EXPECT_EQ(full->AdBtnText->text, "");
  EXPECT_FALSE(HasPicture(full->AdImage));

  std::size_t iconMark = Mark();
  ShowIcon(bad);
  EXPECT_EQ(Mark(), iconMark);
  EXPECT_FALSE(Active(icon->Icon_NativeAd));
  EXPECT_FALSE(Active(icon->Icon_miniAD));
}

TEST_F(NativeAdViewsTest, TheCloseButtonTakesTheConfigsSizePlaceAndTint) {
  for (bool isTest : {true, false}) {
    SCOPED_TRACE(isTest);
    Json ad = Ad(5, {});
    ad["config"]["isTest"] = isTest;
    ad["config"]["closeBgBtn"] = true;
    // Set opposite to isTest, so that a mix-up of the two flags would fail in both rounds.
    ad["config"]["isTextBtn"] = !isTest;
    ShowFull(ad);
    auto* rect = full->AdCloseBtn->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, (engine::Vec2{90, 70}));
    // The config counts Y downwards, so its 14 becomes -14, while X is taken as it is.
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{-10, -14}));
    engine::Color tint = full->AdCloseBtn->GetComponent<engine::Image>()->color;
    // The colour is the same in both rounds and only the alpha differs: a test ad shows the close
    // area, a normal one leaves it invisible but still able to take taps.
    EXPECT_EQ(tint, isTest ? engine::Color(0, 1, 1, 1) : engine::Color(0, 1, 1, 0));
    EXPECT_TRUE(full->AdCloseIconBtn);
    EXPECT_EQ(full->AdTextGroupBtn, !isTest);
  }
}

TEST_F(NativeAdViewsTest, TapsSendTheirCommandsWithTheAdsId) {
  Json ad = Ad(5, {});
  ad["config"]["closeBgBtn"] = true;
  // Enlarged to 120 by 120 to leave room around the cross for a tap on the background alone.
  ad["config"]["closeBtnWidth"] = 120;
  ad["config"]["closeBtnHeight"] = 120;
  ShowFull(ad);
  // The close button's background, away from its cross: a click, and the ad stays.
  auto* bg = full->AdCloseBtn->GetComponent<engine::RectTransform>();
  engine::Rect r = bg->ScreenRect();
  // Four pixels inside two edges of the button: within its area, but as far from the cross as
  // possible.
  engine::Vec2 corner{r.x + 4, r.y + r.height - 4};
  std::size_t mark = Mark();
  engine::Input::FeedPointerDown(0, corner);
  // Press and release need a frame each, or the event system would not see them as two steps of
  // one tap.
  Frame();
  engine::Input::FeedPointerUp(0, corner);
  Frame();
  EXPECT_EQ(CountSent("reportAdClick", "ad-7", mark), 1);
  EXPECT_EQ(CountSentNamed("reportAdclose", mark), 0);
  EXPECT_TRUE(Active(full->NativeAd));
  EXPECT_TRUE(log.Contains("点击关闭"));

  // The text group is no click unless the config says so; the card itself is.
  mark = Mark();
  // This config has no isTextBtn, so the tap is logged but no click is sent.
  Tap(*full->AdTitle);
  EXPECT_TRUE(log.Contains("点击文字"));
  EXPECT_EQ(CountSentNamed("reportAdClick", mark), 0);
  Tap(*full->AdBtn.Get()->GetComponent<engine::Button>());
  EXPECT_EQ(CountSent("startDownload", "ad-7", mark), 1);

  // The cross closes, reports and resets.
  Tap(*full->AdCloseIcon.Get()->GetComponent<engine::Button>());
  EXPECT_EQ(CountSent("reportAdclose", "ad-7", mark), 1);
  EXPECT_FALSE(Active(full->NativeAd));
  EXPECT_EQ(full->AdTitle->text, "");
  EXPECT_TRUE(log.Contains("关闭广告"));
}

TEST_F(NativeAdViewsTest, AnEmptyIdStillClosesButNeverClicks) {
  Json ad = Ad(5, {}, "");
  ad["config"]["closeBgBtn"] = true;
  // Both switches are on, so the missing id is the only thing left that can hold the clicks back.
  ad["config"]["isTextBtn"] = true;
  std::size_t mark = Mark();
  ShowFull(ad);
  EXPECT_EQ(CountSent("reportAdShow", "", mark), 1);
  // Calls the handlers directly, since the point is their guard on the id and not the way a tap
  // reaches them.
  full->clickNativeBtn();
  full->clickNativeCloseBg();
  full->clickNativeTextGroup();
  full->onNativeDownload();
  EXPECT_EQ(CountSentNamed("reportAdClick", mark), 0);
  EXPECT_EQ(CountSentNamed("startDownload", mark), 0);
  full->onNativeClose();
  // Showing and closing are still reported, with an empty id; clicks and downloads are what the
  // empty id holds back.
  EXPECT_EQ(CountSent("reportAdclose", "", mark), 1);

  ShowIcon(ad);
  icon->clickNativeBtn();
  icon->onNativeClose();
  EXPECT_EQ(CountSentNamed("icon_reportAdClick", mark), 0);
  EXPECT_EQ(CountSent("icon_reportAdclose", "", mark), 1);
}

TEST_F(NativeAdViewsTest, IconPlacementFollowsTheAnchorTableAndTheClamp) {
  struct Case {
    const char* horizontal;
    const char* vertical;
    int dx, dy;
    engine::Vec2 anchor, position;
  };
  // An element of 200 by 100 on a 1080 by 1920 screen.
  const Case cases[] = {
      {"right", "top", 20, 30, {1, 1}, {-120, -80}},
      {"left", "top", 20, 30, {0, 1}, {120, -80}},
      {"left", "bottom", 20, 30, {0, 0}, {120, 80}},
      {"right", "bottom", 20, 30, {1, 0}, {-120, 80}},
      {"left", "", 20, 30, {0, 0.5f}, {120, 30}},
      {"right", "middle", 20, -30, {1, 0.5f}, {-120, -30}},
      {"", "top", -20, 30, {0.5f, 1}, {-20, -80}},
      {"centre", "bottom", 20, 30, {0.5f, 0}, {20, 80}},
      {"", "", 5, -6, {0.5f, 0.5f}, {5, -6}},
      {"Right", "TOP", 20, 30, {0.5f, 0.5f}, {20, 30}},  // the words are matched exactly
      // The clamp: at most W - w/2 (980) and H - h/2 (1870) either way.
      {"left", "bottom", 5000, 5000, {0, 0}, {980, 1870}},
      {"right", "top", -5000, -5000, {1, 1}, {980, 1870}},
      {"", "", -5000, -5000, {0.5f, 0.5f}, {-980, -1870}},
      {"", "", 0, 0, {0.5f, 0.5f}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.horizontal) + "/" + c.vertical + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    VantorIconAd record;
    record.horizontal = c.horizontal;
    record.vertical = c.vertical;
    record.horizontal_num = c.dx;
    record.vertical_num = c.dy;
    // At an edge, the offset plus half the element is measured inwards: right and top with 20 and
    // 30 gives -(20 + 100) = -120 and -(30 + 50) = -80. On a centred axis the offset is used as it
    // stands. The clamp comes last: right with -5000 gives 4900, which is cut to 1080 - 100 = 980.
    IconPlacement p = PlaceIcon({200, 100}, record, {1080, 1920});
    EXPECT_EQ(p.anchor, c.anchor);
    EXPECT_EQ(p.position, c.position);
  }

  // Through the view: the mini icon (150 by 150) at the top right of a portrait screen.
  engine::Screen::SetSize(1080, 1920);
  Json ad = Ad(3, {Pic(1)});
  // Type 2 selects the mini icon; type 1, used in the next test, selects the full form.
  ad["icon"] = {{"type", 2}, {"horizontal", "right"}, {"vertical", "top"}, {"horizontal_num", 20}, {"vertical_num", 30}};
  std::size_t mark = Mark();
  ShowIcon(ad);
  auto* rect = icon->Icon_miniAD->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->anchorMin, (engine::Vec2{1, 1}));
  EXPECT_EQ(rect->anchorMax, (engine::Vec2{1, 1}));
  // The same rule with half of 150: -(20 + 75) = -95 and -(30 + 75) = -105.
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{-95, -105}));
  EXPECT_TRUE(Active(icon->Icon_miniAD));
  EXPECT_FALSE(Active(icon->Icon_NativeAd));
  EXPECT_EQ(CountSent("icon_reportAdShow", "ad-7", mark), 1);
  // The mini icon's picture falls back to the first of the list when "icon" is empty.
  AllPicturesIn(icon->pictures());
  EXPECT_TRUE(HasPicture(icon->Icon_miniAdImage));
}

TEST_F(NativeAdViewsTest, TheIconViewsFullFormAndTheHostsSwitches) {
  Json ad = Ad(8, {Pic(1), Pic(2), Pic(3)});
  ad["icon"] = {{"type", 1}, {"horizontal", "left"}, {"vertical", "bottom"}};
  ShowIcon(ad);
  EXPECT_TRUE(Active(icon->Icon_NativeAd));
  EXPECT_TRUE(Active(icon->Icon_AdThreeGroup));
  EXPECT_EQ(icon->Icon_AdTitle->text, "Reel Deal");
  AllPicturesIn(icon->pictures());
  // Only the first of the three slots is loaded in the icon's form.
  EXPECT_TRUE(HasPicture(icon->Icon_AdThreeImages[0]));
  EXPECT_FALSE(HasPicture(icon->Icon_AdThreeImages[1]));
  // The other two URLs are not even requested, unlike in the full view, which loads all its slots.
  EXPECT_EQ(hits.load(), 1);

  Deliver("IconSetActive", "false");
  EXPECT_FALSE(Active(icon->Icon_NativeGroup));
  Deliver("IconSetActive", "true");
  EXPECT_TRUE(Active(icon->Icon_NativeGroup));
  std::size_t mark = Mark();
  Deliver("hideIconNavite");
  EXPECT_FALSE(Active(icon->Icon_NativeGroup));
  EXPECT_FALSE(Active(icon->Icon_NativeAd));
  EXPECT_FALSE(HasPicture(icon->Icon_AdThreeImages[0]));
  Deliver("hideNavite");
  // Hides that come from the host are not reported back to it, for either view.
  EXPECT_EQ(Mark(), mark);
  EXPECT_FALSE(log.Contains("关闭广告"));

  // The mask hides on start and on the host's "abMask".
  auto* mask = engine::World::Instance().FindObjectOfType<QADMask>();
  ASSERT_TRUE(mask);
  EXPECT_FALSE(Active(mask->View));
  // The mask is already hidden after its start, so it is switched on first to give the message
  // something to do.
  mask->View->SetActive(true);
  Deliver("abMask", "1");
  EXPECT_FALSE(Active(mask->View));
}

TEST_F(NativeAdViewsTest, PicturesComeOverHttpIntoTheirSlotsOneRequestEach) {
  ShowFull(Ad(8, {Pic(1), Pic(2), Pic(3)}));
  AllPicturesIn(full->pictures());
  // The group's own image and the three slots: four requests, one a slot.
  EXPECT_EQ(hits.load(), 4);
  for (auto& slot : full->AdThreeImages) {
    ASSERT_TRUE(HasPicture(slot));
    EXPECT_EQ(slot->sprite.picture->width(), 320);
    EXPECT_EQ(slot->sprite.pivot, (engine::Vec2{0, 0}));
  }
  EXPECT_TRUE(full->AdThreeGroup->GetComponent<engine::Image>()->sprite);
  EXPECT_TRUE(log.Contains("开始加载图片" + Pic(1)));
  EXPECT_TRUE(log.Contains("请求中"));
  EXPECT_TRUE(log.Contains("请求完毕True"));
  EXPECT_TRUE(log.Contains("图片加载完成AdThreeImage3"));
}

TEST_F(NativeAdViewsTest, AFailedPictureLogsOnceAndTheAdStays) {
  // Keeps the case with the held answer short; the wait in FramesUntil gives up after 20 seconds.
  full->pictureTimeout = 0.3f;
  struct Case {
    std::string url;
    const char* line;
  };
  // Covers the ways a picture can fail: a status, the time limit, the size limit, the decoding,
  // and a scheme refused before any request. In all of them the ad has to stay up and be reported
  // once.
  const Case cases[] = {
      {server.Url("/missing.png"), "HTTP 404-----------------"},
      {server.Url("/slow.png"), "timed out"},
      {server.Url("/huge.png"), "bytes-----------------"},
      {server.Url("/text.png"), "the data is not a PNG or JPEG picture-----------------"},
      {"ftp://127.0.0.1/a.png", "not an http or https URL-----------------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    log.Clear();
    std::size_t mark = Mark();
    ShowFull(Ad(2, {c.url}));
    AllPicturesIn(full->pictures());
    EXPECT_EQ(log.Count(c.line), 1);
    EXPECT_FALSE(HasPicture(full->AdImage));
    EXPECT_TRUE(Active(full->NativeAd));
    EXPECT_EQ(CountSentNamed("reportAdShow", mark), 1);
  }
  // The icon view logs the same failures as errors.
  log.Clear();
  ShowIcon(Ad(2, {server.Url("/missing.png")}));
  AllPicturesIn(icon->pictures());
  ASSERT_EQ(log.Count("HTTP 404-----------------"), 1);
  // Looks through the lines for the level, because the count above compares the text alone.
  for (const auto& line : log.Lines()) {
    if (line.text.find("HTTP 404") != std::string::npos) {
      EXPECT_EQ(line.level, engine::LogLevel::Error);
    }
  }
}

TEST_F(NativeAdViewsTest, APictureArrivingAfterAResetOrTheViewsEndChangesNothing) {
  ShowFull(Ad(3, {server.Url("/slow.png")}));
  ASSERT_EQ(full->pictures().pending(), 1u);
  // The host's hide resets the view; the held answer then comes.
  Deliver("hideNavite");
  // The hide forgets the download at once, without waiting for the answer, so a late picture has
  // no slot to go to.
  EXPECT_EQ(full->pictures().pending(), 0u);
  server.Release();
  // Gives the released answer time to arrive, as a picture set too late would show only after some
  // frames.
  Frame(30);
  EXPECT_FALSE(HasPicture(full->AdImage));

  // A view destroyed with its download under way.
  ShowIcon(Ad(3, {Pic(9)}));
  // The picture was requested just before, so the view goes away with a download under way. `icon`
  // must not be used after this line.
  engine::World::Instance().DestroyImmediate(&icon->gameObject());
  Frame(30);
  EXPECT_EQ(engine::HttpDownload::InFlight(), 0u);
  Deliver("callIconNaviteData", Ad(3, {Pic(9)}).dump());
  // With the icon view gone, the receiver falls back to its line about the missing view.
  EXPECT_TRUE(log.Contains("请添加广告预制体"));
}

TEST_F(NativeAdViewsTest, HostileDescriptionsAreOneLineEach) {
  // With the closing brackets added below, this is valid JSON nested 100000 levels deep, which
  // could exhaust the stack of a parser that recurses without a limit.
  std::string deep(100000, '[');
  std::string megaTitle = R"({"code":200,"adList":[{"adId":"x","title":")" + std::string(900000, 'T') + R"("}]})";
  // In turn: a string for a number, an object for a list, a number no int can hold, numbers for
  // URLs, the deep nesting, and two megabytes of blanks. One bad field is enough to refuse the
  // whole description, so nothing is shown or sent.
  const std::string cases[] = {
      R"({"code":200,"adList":[{"adId":"x","creativeType":"8"}]})",
      R"({"code":200,"adList":{"adId":"x"}})",
      R"({"code":200,"config":{"closeBtnWidth":1e40}})",
      R"({"code":200,"adList":[{"imgUrlList":[1,2]}]})",
      R"({"code":200,"adList":[)" + deep + std::string(100000, ']') + "]}",
      std::string(2u << 20, ' '),
  };
  for (const std::string& payload : cases) {
    // Cut to 60 characters, or a failure would print the whole payload.
    SCOPED_TRACE(payload.substr(0, 60));
    log.Clear();
    std::size_t mark = Mark();
    Deliver("callNaviteData", payload);
    EXPECT_EQ(log.Count("原生加载失败"), 1);
    EXPECT_EQ(Mark(), mark);
    EXPECT_FALSE(Active(full->NativeAd));
  }
  // A megabyte of title is shown like any other.
  std::size_t mark = Mark();
  Deliver("callNaviteData", megaTitle);
  EXPECT_EQ(CountSent("reportAdShow", "x", mark), 1);
  // Checks the full length, so a title cut short on the way would fail.
  EXPECT_EQ(full->AdTitle->text.size(), 900000u);
}

}  // namespace

namespace {

TEST_F(NativeAdViewsTest, TheFullAdsCanvasFollowsTheScreensShapeOnStart) {
  struct Case {
    int w, h;
    float match;
    engine::Vec2 reference;
  };
  // Landscape matches the height, with a wide reference size; portrait matches the width, with a
  // tall one. A square screen is treated as portrait.
  const Case cases[] = {{1920, 1080, 1, {1024, 576}}, {1080, 1920, 0, {576, 1024}}, {1000, 1000, 0, {576, 1024}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The old view has to go first, since a second copy gives way to the one already there. From
    // here on `full` points to a destroyed view, so the test asks Instance() again.
    engine::World::Instance().DestroyImmediate(&ADCanvasInfo::Instance()->gameObject());
    Frame();
    engine::Screen::SetSize(c.w, c.h);
    engine::Resources::Instantiate("UI/ADCanvas");
    Frame();
    auto* scaler = ADCanvasInfo::Instance()->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    EXPECT_EQ(scaler->referenceResolution, c.reference);
  }
  // A second copy (a scene loaded again) steps aside for the first.
  ADCanvasInfo* first = ADCanvasInfo::Instance();
  engine::Resources::Instantiate("UI/ADCanvas");
  Frame();
  EXPECT_EQ(ADCanvasInfo::Instance(), first);
  // Shows that the second copy was removed from the world and not just passed over by Instance().
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<ADCanvasInfo>().size(), 1u);
}

}  // namespace
