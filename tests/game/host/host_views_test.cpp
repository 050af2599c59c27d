// The receiver's hand-offs to scene parts: native ad views, the ad mask, the privacy entry and
// the operation receiver, each present or missing; and scene loads the host asks for, of scenes
// this build may not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "host/ad_mask_view.h"
#include "host/native_ad_view.h"
#include "host/privacy_policy_entry.h"
#include "host/q_operate_function.h"
#include "host_fixture.h"
#include "temp_assets.h"

using namespace deckhand;
using deckhand::testing::HostFixture;
using deckhand::testing::TempAssets;

namespace {

// Stands in for a real ad view. Each call is stored as one string in order, so a test can compare
// the whole sequence in a single check. `where` starts as Full; a test that wants an icon view
// must change it before it delivers a message.
struct FakeAdView : engine::Component, NativeAdView {
  Placement where = Placement::Full;
  std::vector<std::string> calls;
  Placement placement() const override { return where; }
  void showNativeAD(const VantorNaviteAdData& ad) override {
    // Writes the code and then the first ad's id. An empty adList leaves the id blank but keeps
    // the space, so code 500 without ads is recorded as "show 500 " with a trailing blank.
    calls.push_back("show " + std::to_string(ad.code) + " " + (ad.adList.empty() ? "" : ad.adList[0].adId));
  }
  void onCallNativeClose() override { calls.push_back("close"); }
  void SetGroupActive(bool active) override { calls.push_back(active ? "group on" : "group off"); }
};

struct FakeMask : engine::Component, AdMaskView {
  std::vector<std::string> shown;
  void Show(const std::string& val) override { shown.push_back(val); }
};

// Has nothing to override: being present in the world is what the privacy messages depend on.
struct FakePrivacy : engine::Component, PrivacyPolicyEntry {};

class HostViewsTest : public HostFixture {
 protected:
  // Puts the part on a new object of its own. The world owns it, so the returned pointer is for
  // looking only and ends with the object.
  template <typename T>
  T* Add(const std::string& name) {
    return engine::World::Instance().CreateGameObject(name)->AddComponent<T>();
  }
};

// The two literals join into one JSON text. The null picture URL and the keys left out
// (creativeType, isTest, vertical) are there to test what the parser fills in.
const std::string kAd = R"({"code":200,"adList":[{"adId":"ad-1","title":"T","imgUrlList":["u",null]}],)"
                        R"("config":{"closeBgBtn":true,"closeBtnWidth":40},"icon":{"type":2,"horizontal":"left"}})";

struct NoViewCase {
  const char* method;
  std::string payload;
  std::vector<const char*> lines;
};

TEST_F(HostViewsTest, WithoutViewsEachMessageSaysWhatIsMissing) {
  // A payload that parses is expected to report the missing view, and one that does not is
  // expected to report the failed load. A code given as the string "200" or a number inside adList
  // counts as a failed parse too.
  const NoViewCase cases[] = {
      {"callNaviteData", kAd, {"接受到调用命令================>", "请添加广告预制体"}},
      {"callNaviteData", "not json", {"接受到调用命令================>", "原生加载失败"}},
      {"callNaviteData", R"({"code":"200"})", {"原生加载失败"}},
      {"callNaviteData", R"({"adList":[1]})", {"原生加载失败"}},
      {"callIconNaviteData", kAd, {"请添加广告预制体"}},
      {"callIconNaviteData", "[]", {"原生ICON加载失败"}},
      {"hideNavite", "", {"请添加广告预制体"}},
      {"hideIconNavite", "", {"请添加ICON广告预制体"}},
  };
  for (const NoViewCase& c : cases) {
    log.Clear();
    Deliver(c.method, c.payload);
    for (const char* line : c.lines) EXPECT_EQ(log.Count(line), 1) << c.method << " " << c.payload << ": " << line;
  }
  // Ignored without a view or a mask, and no crash.
  Deliver("IconSetActive", "true");
  // Nothing is checked afterwards; the test passes if both calls return.
  Deliver("abMask", "1");
}

TEST_F(HostViewsTest, ViewsGetTheParsedAdAndTheHidesOfTheirPlacement) {
  auto* full = Add<FakeAdView>("Full");
  auto* icon = Add<FakeAdView>("Icon");
  // Both fakes are in the world together, so the placement is the one thing that tells them apart
  // when a message arrives.
  icon->where = NativeAdView::Placement::Icon;
  auto* mask = Add<FakeMask>("Mask");

  Deliver("callNaviteData", kAd);
  Deliver("callIconNaviteData", R"({"code":500})");
  Deliver("hideNavite");
  Deliver("hideIconNavite");
  Deliver("IconSetActive", "true");
  // The word is matched exactly: "TRUE" is not "true", so it switches the group off, as the last
  // entry expected of the icon view shows.
  Deliver("IconSetActive", "TRUE");
  Deliver("abMask", "anything");
  EXPECT_EQ(full->calls, (std::vector<std::string>{"show 200 ad-1", "close"}));
  EXPECT_EQ(icon->calls, (std::vector<std::string>{"show 500 ", "close", "group on", "group off"}));
  EXPECT_EQ(mask->shown, (std::vector<std::string>{"anything"}));
  EXPECT_FALSE(log.Contains("请添加"));
}

TEST_F(HostViewsTest, TheAdDescriptionKeepsDefaultsForWhatIsMissing) {
  std::string error;
  auto ad = VantorNaviteAdData::FromJson(kAd, error);
  // Stops here on a failed parse, because the lines below dereference `ad`.
  ASSERT_TRUE(ad) << error;
  ASSERT_EQ(ad->adList.size(), 1u);
  // The null stays in its place as an empty string, so the list keeps its length and later URLs
  // keep their slots.
  EXPECT_EQ(ad->adList[0].imgUrlList, (std::vector<std::string>{"u", ""}));
  EXPECT_EQ(ad->adList[0].creativeType, 0);
  EXPECT_TRUE(ad->config.closeBgBtn);
  EXPECT_FALSE(ad->config.isTest);
  EXPECT_EQ(ad->config.closeBtnWidth, 40);
  EXPECT_EQ(ad->icon.type, 2);
  EXPECT_EQ(ad->icon.horizontal, "left");
  EXPECT_EQ(ad->icon.vertical, "");
}

TEST_F(HostViewsTest, APrivacySceneThisBuildLacksIsRefusedNotCrashed) {
  TempAssets assets;
  // The list names Start alone, so the privacy scene is unknown and the highest build index is 0.
  assets.Write("scenes/build.json", R"(["Start"])");
  assets.Write("scenes/Start.json", R"({"objects":[]})");
  Deliver("OpenPrivacyPolicy", "x");
  EXPECT_TRUE(log.Contains("the host asked for the scene 'QPrivacyPolicy', which this build does not have"));
  EXPECT_FALSE(engine::SceneManager::HasPendingLoad());

  Add<FakePrivacy>("Privacy");
  // With a privacy entry present, a word other than "jump" asks for the privacy scene, which is
  // refused here as well.
  Deliver("callSHowPP", "no");
  EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
  // Build index 1 is past the end of this list.
  Deliver("callSHowPP", "jump");
  EXPECT_TRUE(log.Contains("build index 1, which this build does not have"));
  // Runs a few frames so that a load queued by mistake would take effect and show in the check on
  // the receiver.
  Frame(3);
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
}

TEST_F(HostViewsTest, PrivacyEntryLoadsTheGameOrThePrivacyScene) {
  TempAssets assets;
  // The order matters: "jump" loads build index 1, so Start has to come second.
  assets.Write("scenes/build.json", R"(["QPrivacyPolicy","Start"])");
  assets.Write("scenes/QPrivacyPolicy.json", R"({"objects":[]})");
  assets.Write("scenes/Start.json", R"({"objects":[]})");

  Deliver("callSHowPP", "jump");
  EXPECT_FALSE(engine::SceneManager::HasPendingLoad()) << "ignored without a privacy component";

  Add<FakePrivacy>("Privacy");
  Deliver("callSHowPP", "jump");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Start");
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver) << "the receiver survives scene loads";

  // Loading Start removed the first privacy component with its scene, so another is needed before
  // the next message can work.
  Add<FakePrivacy>("Privacy");
  Deliver("callSHowPP", "anything");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "QPrivacyPolicy");

  Deliver("OpenPrivacyPolicy", "");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "QPrivacyPolicy");
}

TEST_F(HostViewsTest, MissingBuildListIsRefused) {
  // Left empty on purpose: without scenes/build.json there is no list in which to look up index 1.
  TempAssets assets;
  Add<FakePrivacy>("Privacy");
  Deliver("callSHowPP", "jump");
  EXPECT_TRUE(log.Contains("the build list cannot be read"));
  Frame();
}

TEST_F(HostViewsTest, OperationsCreateTheirTemplateUnderTheReceiver) {
  TempAssets assets;
  // The template is saved inactive, so finding the created child active further down proves that
  // the operation switched it on.
  assets.Write("prefabs/Rain.json", R"({"name":"Rain","active":false,"components":[]})");
  Deliver("callAcceptOperate", "Lucky bag rain");  // no operation receiver: ignored
  EXPECT_FALSE(log.Contains("接收到类型"));

  auto* op = Add<QOperateFunction>("Operations");
  // The resource path has no extension and a capital P, yet it resolves to prefabs/Rain.json.
  op->LBR = "Prefabs/Rain";
  // Names a template that does not exist. The operation is still recognised and logged, then the
  // creation fails and the child count stays at 1.
  op->RP = "Prefabs/Missing";
  Deliver("callAcceptOperate", "Lucky bag rain");
  EXPECT_TRUE(log.Contains("接收到类型Lucky bag rain,请求显示"));
  EXPECT_TRUE(log.Contains("福袋雨事件处理"));
  ASSERT_EQ(op->transform().childCount(), 1);
  EXPECT_TRUE(op->transform().GetChild(0)->gameObject().activeInHierarchy());

  Deliver("callAcceptOperate", "Random props");
  EXPECT_TRUE(log.Contains("随机道具事件处理"));
  EXPECT_TRUE(log.Contains("operation template could not be created"));
  EXPECT_EQ(op->transform().childCount(), 1);

  log.Clear();
  Deliver("callAcceptOperate", "Something else");
  // An unknown operation leaves one line in the log: the type is reported and no handler adds its
  // own.
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
