// The in-game privacy text of the real privacy scene, tens of kilobytes of it, scrolled with the
// mouse wheel over it: down shows what follows, up goes back, never past either end, and a wheel
// beside the view leaves it.
#include "host/qpp_details.h"
#include "tests/game/ui/shell_fixture.h"

namespace deckhand {
namespace {

class PrivacyTextWheelTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    engine::SceneManager::LoadScene("QPrivacyPolicy");
    Seconds(0.5f);
    details = engine::World::Instance().FindObjectOfType<QPPDetails>();
    ASSERT_NE(details, nullptr);
  }
  float ContentY() { return details->scrollView->content->anchoredPosition().y; }
  void Wheel(engine::Vec2 at, float notches) {
    engine::Input::FeedPointerMove(0, at);
    Frame();
    engine::Input::FeedScroll({0, notches});
    Frame();
  }
  QPPDetails* details = nullptr;
};

TEST_F(PrivacyTextWheelTest, TheWheelScrollsALongPolicyWithinItsEnds) {
  engine::GameObject* open = details->openButton.Get();
  ASSERT_NE(open, nullptr);
  Tap(*open->GetComponent<engine::RectTransform>());
  std::string policy;
  while (policy.size() < 40000) policy += "第" + std::to_string(policy.size()) + "条：我们重视您的隐私。Your privacy matters.\n";
  Deliver("callYSVal", policy);
  Frame();
  ASSERT_TRUE(details->View->activeInHierarchy());
  ASSERT_EQ(details->contetText->text, policy);

  engine::Vec2 view = CentreOf(*details->scrollView);
  float top = ContentY();
  float step = details->scrollView->scrollSensitivity;
  Wheel(view, -3);
  float down = ContentY() - top;
  EXPECT_GT(down, 0) << "rolling down shows what follows";
  EXPECT_NEAR(down, 3 * step, 0.5f * step) << "three notches";
  Wheel(view, 1);
  EXPECT_NEAR(ContentY() - top, down * 2 / 3, 1.0f);
  Wheel(view, 100);
  EXPECT_NEAR(ContentY(), top, 0.5f) << "never past the top";
  Wheel({5, 5}, -3);
  EXPECT_NEAR(ContentY(), top, 0.5f) << "a wheel beside the view leaves it";
  for (int i = 0; i < 30; ++i) Wheel(view, -100);
  EXPECT_NEAR(details->scrollView->verticalNormalizedPosition(), 0.0f, 1e-3f) << "the wheel reaches the end";
}

}  // namespace
}  // namespace deckhand
