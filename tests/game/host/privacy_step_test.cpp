// The health advice's badge and registration lines, filled from the channel record that the host
// sends in answer to the step's request; a record with a rating outside 1 to 4 shows no badge.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/qpp.h"
#include "host_fixture.h"

namespace {

using deckhand::QPP;
using deckhand::testing::HostFixture;

// Builds a small health advice view by hand, lets the step ask for its channel record, then plays
// the host's answer and checks which of the badge and the two text lines show. Build creates the
// objects and fills the fixture's pointers, Deliver hands over the record, and the expectations
// read the same pointers, so Build has to come first in each test. The pictures here are blank and
// differ by name, which is how a test tells which one was picked.
engine::Sprite Named(const std::string& name) {
  engine::Sprite s;
  s.picture = std::make_shared<engine::Picture>(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32), name);
  s.rect = {0, 0, 2, 2};
  return s;
}

class PrivacyStepTest : public HostFixture {
 protected:
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    auto* g = engine::World::Instance().CreateGameObject(name, &parent->transform());
    g->AddComponent<engine::RectTransform>();
    return g;
  }
  // The step on the health advice, its channel request sent and waiting.
  void Build() {
    root = engine::World::Instance().CreateGameObject("Privacy");
    auto* hd = Child(root, "HDView");
    auto* age = Child(hd, "AGE");
    image = age->AddComponent<engine::Image>();
    author = Child(hd, "SCI_author")->AddComponent<engine::Text>();
    number = Child(hd, "SCI_number")->AddComponent<engine::Text>();
    step = root->AddComponent<QPP>();
    step->hdView = hd;
    step->AGE = age;
    step->SCI_author = author;
    step->SCI_number = number;
    // The list counts from 0 and the ratings from 1: rating 1 shows entry 0, "Age1", and rating 4
    // shows entry 3, "Age4".
    for (int i = 1; i <= 4; ++i) step->AGEImgArr.push_back(Named("Age" + std::to_string(i)));
    // Comes last, once the view, badge, texts and pictures are all assigned.
    step->showHealthAdvice();
  }
  // Null until Build, and stale once root is destroyed, until the next Build sets them again.
  engine::GameObject* root = nullptr;
  engine::Image* image = nullptr;
  engine::Text* author = nullptr;
  engine::Text* number = nullptr;
  QPP* step = nullptr;
};

struct BadgeCase {
  std::string channel;
  bool badge;
  const char* picture;
  bool authorShown, numberShown;
};

TEST_F(PrivacyStepTest, ChannelRecordFillsTheHealthAdvice) {
  // Badge and lines are judged apart: ratings 0 and 5 fall just outside the range, yet the author
  // still shows. An empty text hides its line just as a missing one does.
  const BadgeCase cases[] = {
      {R"({"AGE":0,"SCIauthor":"A","SCInumber":"N"})", false, "", true, true},
      {R"({"AGE":1})", true, "Age1", false, false},
      {R"({"AGE":2,"SCIauthor":"A"})", true, "Age2", true, false},
      {R"({"AGE":3,"SCInumber":"N"})", true, "Age3", false, true},
      {R"({"AGE":4,"SCIauthor":"","SCInumber":""})", true, "Age4", false, false},
      {R"({"AGE":5,"SCIauthor":"A"})", false, "", true, false},
      {R"({"AGE":-1})", false, "", false, false},
  };
  for (const BadgeCase& c : cases) {
    SCOPED_TRACE(c.channel);
    Build();
    EXPECT_FALSE(image->gameObject().activeSelf()) << "hidden until the record comes";
    Deliver("callChannel", c.channel);
    EXPECT_EQ(image->gameObject().activeSelf(), c.badge);
    EXPECT_EQ(image->sprite.name(), c.picture);
    EXPECT_EQ(author->gameObject().activeSelf(), c.authorShown);
    EXPECT_EQ(number->gameObject().activeSelf(), c.numberShown);
    if (c.authorShown) {
      EXPECT_EQ(author->text, "A");
    }
    if (c.numberShown) {
      EXPECT_EQ(number->text, "N");
    }
    // Each record gets a fresh step, so a badge shown for one case cannot pass for the next one's.
    engine::World::Instance().Destroy(root);
    Frame();
  }
}

TEST_F(PrivacyStepTest, ARatingWithoutItsPictureIsLoggedAndShowsNoBadge) {
  Build();
  // Rating 3 is in range but needs entry 2, and only entries 0 and 1 are left.
  step->AGEImgArr.resize(2);
  Deliver("callChannel", R"({"AGE":3})");
  EXPECT_FALSE(image->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("the age badge 3 has no picture"));
}

}  // namespace
