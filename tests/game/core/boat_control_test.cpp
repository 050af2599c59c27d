// The boat's control intents: several input sources feed the same held intents, and the two
// rules for both arrows held (walking: left wins; steering: they cancel).
#include "core/boat_control.h"

#include <gtest/gtest.h>

namespace deckhand {
namespace {

class BoatControlTest : public ::testing::Test {
 protected:
  void SetUp() override { BoatControl::Reset(); }
  void TearDown() override { BoatControl::Reset(); }
  static BoatControl& control() { return BoatControl::Instance(); }
};

TEST_F(BoatControlTest, TheRulesForBothArrowsHeld) {
  struct Case {
    bool left, right;
    Heading walk, steer;
  };
  for (const Case& c : {Case{false, false, Heading::None, Heading::None}, Case{true, false, Heading::Left, Heading::Left},
                        Case{false, true, Heading::Right, Heading::Right},
                        Case{true, true, Heading::Left, Heading::None}}) {
    control().Write(ControlSource::Hud, {c.left, c.right, false});
    EXPECT_EQ(control().LeftWins(), c.walk) << c.left << c.right;
    EXPECT_EQ(control().BothCancel(), c.steer) << c.left << c.right;
  }
}

// One thumb on the HUD's left arrow and one key on right: both are held, and one source letting
// go leaves what the other holds.
TEST_F(BoatControlTest, SourcesAddUpAndEachReleasesOnlyItsOwn) {
  control().Write(ControlSource::Hud, {true, false, true});
  control().Write(ControlSource::Keys, {false, true, true});
  EXPECT_EQ(control().Held(), (ControlIntents{true, true, true}));
  EXPECT_EQ(control().LeftWins(), Heading::Left);
  EXPECT_EQ(control().BothCancel(), Heading::None);

  control().Release(ControlSource::Hud);
  EXPECT_EQ(control().Held(), (ControlIntents{false, true, true})) << "the key still holds right and action";
  EXPECT_EQ(control().HeldBy(ControlSource::Hud), ControlIntents{});
  EXPECT_EQ(control().LeftWins(), Heading::Right);

  control().Write(ControlSource::Keys, {false, false, false});
  EXPECT_FALSE(control().ActionHeld());
  EXPECT_EQ(control().BothCancel(), Heading::None);
}

}  // namespace
}  // namespace deckhand
