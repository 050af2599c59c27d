// The scenario script reader: every line it cannot run is refused before anything runs, with a
// message naming the file and the line.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/scenario_script.h"

namespace {

using deckhand::ParseScenarioText;

TEST(ScenarioScript, ReadsCommandsAndKeepsValuesAsWritten) {
  auto script = ParseScenarioText(
      "# comment\n\n  wait 0.5\nexpect text MainPanel.coins  1 500 \nhost callChannel {\"a\": 1,  \"b\": 2}\r\n",
      "s.txt");
  // An assertion that stops the test here, because the checks below index into the vector and a
  // short one would be read out of bounds.
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].line, 3);
  EXPECT_EQ(script.commands[0].verb, "wait");
  // The verb is kept apart from the words, so word 0 is `text` and word 1 is `MainPanel.coins`.
  // Rest(2) is what follows those two, taken from the raw line and not rejoined from split words.
  EXPECT_EQ(script.commands[1].Rest(2), "1 500") << "inner spaces kept, the end trimmed";
  // Both spaces after the comma survive and the carriage return is gone, so a payload is passed on
  // as it was typed.
  EXPECT_EQ(script.commands[2].Rest(1), "{\"a\": 1,  \"b\": 2}");
}

// A quoted key loses its quotes and counts as one word whatever spaces it holds, so the index
// given to Rest stays the same for quoted and plain keys.
TEST(ScenarioScript, AProfileKeyInQuotesHoldsSpaces) {
  auto script = ParseScenarioText(
      "pref \"Agree to the privacy policy\" Agreed\nexpect pref \"Agree to the privacy policy\"  Agreed now \n"
      "until 2 pref \"a b\" 3\npref FishCoins 5\n",
      "q.txt");
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].words[0], "Agree to the privacy policy");
  EXPECT_EQ(script.commands[0].Rest(1), "Agreed");
  EXPECT_EQ(script.commands[1].words[1], "Agree to the privacy policy");
  EXPECT_EQ(script.commands[1].Rest(2), "Agreed now") << "the value after the quoted key, as written";
  EXPECT_EQ(script.commands[2].words[2], "a b");
  // The words are `2`, `pref`, `a b` and `3`, so the value starts at index 3. Splitting inside the
  // quotes would have put it at index 4.
  EXPECT_EQ(script.commands[2].Rest(3), "3");
  EXPECT_EQ(script.commands[3].words[0], "FishCoins");
  EXPECT_EQ(script.commands[3].Rest(1), "5");
}

// The finger is the last word and falls back to 0 when it is left out. Its place depends on the
// verb: after the target for `down`, after both coordinates for `touch`.
TEST(ScenarioScript, DownUpAndTouchTakeAnOptionalFinger) {
  auto script = ParseScenarioText("down GamePanel.leftBtn\ndown GamePanel.rightBtn 1\ntouch up 5 6 2\ntouch move 5 6\n", "f.txt");
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].Finger(), 0);
  EXPECT_EQ(script.commands[1].Finger(), 1);
  EXPECT_EQ(script.commands[2].Finger(), 2);
  EXPECT_EQ(script.commands[3].Finger(), 0);
}

// A separator line starts a new launch and is not a command itself. The two separators here, one
// with trailing spaces, cut five commands into launches of two, two and one.
TEST(ScenarioScript, SplitsLaunchesAtRelaunchLinesKeepingLineNumbers) {
  auto script = ParseScenarioText(
      "#! --lang en\npref FishCoins 5\nwait 1\n#--- relaunch\npref FishCoins 7\nexpect pref FishCoins 7\n"
      "#--- relaunch  \n# a comment\nexpect scene MainScene\n",
      "r.txt");
  ASSERT_EQ(script.launches, 3);
  ASSERT_EQ(script.commands.size(), 5u);
  auto second = script.OnlyLaunch(2);
  ASSERT_EQ(second.commands.size(), 2u);
  EXPECT_EQ(second.commands[0].verb, "pref") << "a later launch seeds its profile too";
  EXPECT_EQ(second.commands[1].line, 6) << "lines are numbered in the whole file";
  auto third = script.OnlyLaunch(3);
  ASSERT_EQ(third.commands.size(), 1u);
  EXPECT_EQ(third.commands[0].line, 9);
  // A launch number past the last gives an empty script and does not throw.
  EXPECT_EQ(script.OnlyLaunch(4).commands.size(), 0u);
  // The separator has to open the line. Here it follows another `#`, so the line is an ordinary
  // comment and the script stays at one launch.
  EXPECT_EQ(ParseScenarioText("wait 1\n# #--- relaunch is only a comment here\n", "c.txt").launches, 1);
}

// One line to be refused, written without its newline, and a fragment that the error message must
// contain. Matching a fragment lets a case pin down the telling part without copying the whole
// message.
struct BadLine {
  const char* text;
  const char* why;
};

TEST(ScenarioScript, RefusesEachUnreadableLineNamingIt) {
  // The numeric cases probe the edges of floating point as well as the stated ranges. 1e39 is
  // above the largest float, about 3.4e38, and 1e-400 is too small for a double. Rounded to 0,
  // 1e-400 would fit the range 0 to 3600, yet it must still be refused, as must 1e-40 as a
  // coordinate.
  const BadLine cases[] = {
      {"jump 3", "unknown command 'jump' (commands: wait, frames, pref, tap,"},
      {"wait soon", "expected a number"},
      {"frames", "wrong number of words"},
      {"touch press 1 2", "touch takes down, move or up"},
      {"touch down x 2", "expected x and y"},
      {"key sideways LEFT", "key takes down or up"},
      {"key down FOO", "unknown key 'FOO'"},
      {"key up left", "unknown key 'left'"},
      {"expect panel MainPanel open", "shown, hidden or absent"},
      {"expect count fried 2", "unscaled or scaled"},
      {"expect weather sunny", "unknown condition 'weather' (conditions: scene, panel, pref,"},
      {"expect", "wrong number of words: expect <condition>"},
      {"expect scene", "wrong number of words for 'scene': scene <name>"},
      {"expect count scaled >= many", "'>=' compares numbers"},
      {"expect count scaled 2 3", "wrong number of words for 'count'"},
      {"expect PlayerStats.inGame >", "expected a value after '>'"},
      {"expect pref Coins < 1 2", "'<' compares numbers"},
      {"expect position Hook 1", "wrong number of words for 'position'"},
      {"expect position Hook 1 x", "position takes x and y in world units"},
      {"expect velocity Hook 1 2 -1", "its tolerance"},
      {"expect exists Hook maybe", "exists takes true or false"},
      {"until soon scene MainScene", "expected the seconds"},
      {"spawn Prefabs/Fish here 2", "expected x and y"},
      {"down GamePanel.leftBtn 10", "the finger is a number from 0 to 9"},
      {"up GamePanel.leftBtn -1", "the finger is a number from 0 to 9"},
      {"touch down 10 20 one", "the finger is a number from 0 to 9"},
      {"touch down 10 20 1 2", "wrong number of words"},
      {"autoplay scale 3", "autoplay plays 'fish <dives> [keep]', 'session <minutes> [gifts|videos]' or 'level <n>'"},
      {"autoplay session 0", "the session's minutes"},
      {"autoplay session 601", "the session's minutes"},
      {"autoplay session 5 video", "one more word is 'keep' after fish (the catch stays between dives), 'gifts' or 'videos'"},
      {"autoplay fish 3 gifts", "one more word is 'keep' after fish"},
      {"autoplay level 3 keep", "one more word is 'keep' after fish"},
      {"autoplay level first", "the level's number"},
      {"autoplay fish many", "the number of dives"},
      {"autoplay fish 0", "the number of dives"},
      {"autoplay fish", "wrong number of words"},
      {"wheel ScrollView", "wrong number of words"},
      {"wheel ScrollView down", "expected the wheel's notches"},
      {"wheel ScrollView -101", "expected wheel notches from -100 to 100, got '-101'"},
      {"screen 1440", "wrong number of words"},
      {"screen 100 1080", "expected a whole number of pixels from 320 to 7680, got '100'"},
      {"screen 1440.5 1080", "a whole number of pixels"},
      // Numbers the runner could not hold, or that would silently do nothing.
      {"touch down 1e39 5", "expected pixels from -100000 to 100000, got '1e39'"},
      {"touch move 5 -1e400", "expected pixels from -100000 to 100000"},
      {"wait 1e-400", "expected seconds from 0 to 3600, got '1e-400'"},
      {"wait -5", "expected seconds from 0 to 3600, got '-5'"},
      {"wait nan", "expected seconds from 0 to 3600"},
      {"frames 1e300", "expected a whole number of frames from 0 to 216000, got '1e300'"},
      {"frames 2.5", "a whole number of frames"},
      {"until 1e39 scene MainScene", "expected seconds from 0 to 3600"},
      {"spawn Prefabs/Fish 1e39 0", "expected world units from -100000 to 100000, got '1e39'"},
      {"spawn Prefabs/Fish 0 1e-40", "expected world units"},
      {"expect count unscaled 1e39", "a whole number of fish"},
      {"give scaled Records/Fish/Sardine 1e39", "expected a whole number from 0 to 1000000"},
      {"expect rotation Hook 0 0 1e39", "rotation takes x, y and z in degrees"},
      {"pref \"Agree to the Agreed", "no closing quote"},
      {"pref \"\" Agreed", "the quoted key is empty"},
      {"expect pref \"a b\"c 1", "followed by a space"},
  };
  for (const BadLine& c : cases) {
    std::string text = std::string("wait 1\n") + c.text + "\n";
    try {
      ParseScenarioText(text, "bad.txt");
      // Records the failure without leaving the test, so one wrongly accepted line does not hide
      // the results of the cases after it.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("bad.txt:2"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.why), std::string::npos) << msg;
    }
  }
}

// These go through ParseScenario, which takes a path, where the other tests hand over text.
// `/dev/zero` never reaches an end, so the kind of file has to be checked before its contents are
// read, or the call would not return.
TEST(ScenarioScript, AScriptPathThatIsNotAFileIsRefusedByName) {
  const std::pair<const char*, const char*> cases[] = {{"/dev/zero", "not a regular file"}, {"/", "is a directory"}};
  for (const auto& [path, why] : cases) {
    try {
      deckhand::ParseScenario(path);
      ADD_FAILURE() << path << " was read";
    } catch (const std::runtime_error& e) {
      const std::string msg = e.what();
      // Position 0 means the message must begin with the option and the path, not merely mention
      // them somewhere.
      EXPECT_EQ(msg.find("--script " + std::string(path) + ": "), 0u) << msg;
      EXPECT_NE(msg.find(why), std::string::npos) << msg;
    }
  }
}

}  // namespace
