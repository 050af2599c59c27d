// The sender: what each Control overload puts on the link, which callbacks it keeps, its log
// line, and the audio commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/client_ide_system.h"
#include "host_fixture.h"

using namespace deckhand;
using deckhand::testing::HostFixture;

namespace {

class SenderTest : public HostFixture {};

// The call is stored as a function rather than made while the table is built, so the loop can
// clear the log and note the number of sent commands just before it runs.
struct SendCase {
  const char* what;
  std::function<void()> send;
  std::string command, parameter;
  const char* colour;
};

// Each row must put exactly one command on the link. A test flag changes the name and not the
// parameter, so ADInterstitial with true goes out as TestADInterstitial with an empty parameter,
// and an integer such as 2 is sent as the text "2".
TEST_F(SenderTest, EachOverloadSendsItsNameAndParameter) {
  auto video = VideoCallback([](bool) {});
  const SendCase cases[] = {
      {"name only", [] { ClientIdeSystem::Control("onLogout"); }, "onLogout", "", "#005aff"},
      {"name and text", [] { ClientIdeSystem::Control("ADShowAlert", "hi there"); }, "ADShowAlert", "hi there", "#005aff"},
      {"test flag", [] { ClientIdeSystem::Control("ADInterstitial", true); }, "TestADInterstitial", "", "#005aff"},
      {"test flag off", [] { ClientIdeSystem::Control("ADInterstitial", false); }, "ADInterstitial", "", "#005aff"},
      {"text and test", [] { ClientIdeSystem::Control("ADShowNative", "103", true); }, "TestADShowNative", "103", "#005aff"},
      {"video with test", [&] { ClientIdeSystem::Control("ADShowVideo", "Coins", true, video); }, "TestADShowVideo", "Coins", "#005aff"},
      {"integer", [] { ClientIdeSystem::Control("onReqOperate", 2); }, "onReqOperate", "2", "#005aff"},
      {"paths", [] { ClientIdeSystem::Control("onAbPath", PathsCallback([](const std::vector<std::string>&) {})); }, "onAbPath", "", "#fbff00"},
      {"picture by number", [] { ClientIdeSystem::Control("CustomizeImg", 3, ImageCallback([](const engine::Sprite&) {})); }, "CustomizeImg", "3", "#fbff11"},
      {"channel with text", [] { ClientIdeSystem::Control("onChannelInfo", "x", ChannelCallback([](const ChannelObj&) {})); }, "onChannelInfo", "x", "#fbff00"},
  };
  for (const SendCase& c : cases) {
    log.Clear();
    std::size_t before = Sent().size();
    c.send();
    // Stops the test if nothing was sent, since reading the last entry would then show an earlier
    // row's command.
    ASSERT_EQ(Sent().size(), before + 1) << c.what;
    EXPECT_EQ(Sent().back().command, c.command) << c.what;
    EXPECT_EQ(Sent().back().parameter, c.parameter) << c.what;
    // The log line carries the name as it was sent, prefix included, and its colour depends on the
    // kind of callback, so the whole line is compared.
    EXPECT_TRUE(log.Contains(std::string("<color=") + c.colour + "> ============== Cell: " + c.command + " , parame: " +
                             c.parameter + " ============ </color>"))
        << c.what;
  }
}

// The command name decides whether the callback is kept, not the overload: both calls pass the
// same kinds of arguments, yet only ADShowVideo fills the slot.
TEST_F(SenderTest, OnlyVideoCommandsKeepAVideoCallback) {
  ClientIdeSystem::Control("ADShowNative", "103", true, VideoCallback([](bool) {}));
  EXPECT_FALSE(receiver->Action);
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, VideoCallback([](bool) {}));
  EXPECT_TRUE(receiver->Action);
}

// Pictures and channel records wait in queues, while paths and privacy text have one slot each.
// The text and integer picture overloads feed the same queue, hence the 2.
TEST_F(SenderTest, AnsweredCommandsQueueOrReplaceTheirCallbacks) {
  ClientIdeSystem::Control("CustomizeImg", "1", ImageCallback([](const engine::Sprite&) {}));
  ClientIdeSystem::Control("CustomizeImg", 2, ImageCallback([](const engine::Sprite&) {}));
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([](const ChannelObj&) {}));
  ClientIdeSystem::Control("onAbPath", PathsCallback([](const std::vector<std::string>&) {}));
  ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([](const std::string&) {}));
  EXPECT_EQ(receiver->ActionIMG.size(), 2u);
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_TRUE(receiver->ActionAb);
  EXPECT_TRUE(receiver->ActionString);
}

// With six requests more than the queue holds, numbers 0 to 5 fall out at the front and number 6
// becomes the oldest still waiting. That is why the expected answer equals extra.
TEST_F(SenderTest, AHostThatNeverAnswersPicturesLetsOnlyTheNewestWait) {
  const std::size_t extra = 6, total = ClientIdeMessage::kMaxWaitingAnswers + extra;
  std::vector<std::size_t> answered;
  for (std::size_t i = 0; i < total; ++i) {
    // The index is captured by value; a reference would leave the stored callbacks pointing at a
    // loop variable that has ended.
    ClientIdeSystem::Control("CustomizeImg", 1, ImageCallback([&answered, i](const engine::Sprite&) { answered.push_back(i); }));
  }
  EXPECT_EQ(receiver->ActionIMG.size(), ClientIdeMessage::kMaxWaitingAnswers);
  // Six requests were dropped but the warning appears once, so a silent host does not fill the
  // log.
  EXPECT_EQ(log.Count("the host has not answered"), 1);
  // The next answer goes to the oldest request still waiting.
  receiver->callImgArr("1_Vantor_bm90IGEgcGljdHVyZQ==");  // not a picture: answered with none
  EXPECT_EQ(answered, std::vector<std::size_t>{extra});
}

// The parameter is always four parts joined by underscores: resource, flag and two times. Parts
// not given become an empty resource, true, 0 and 0, so code 1 alone sends "_true_0_0".
TEST_F(SenderTest, AudioCommandsNameTheirCodeAndJoinTheirParameters) {
  // The resources are spelled as std::string because a bare literal converts to bool in preference
  // to std::string. In the last row the false is not sent and the flag part stays true; its time
  // is written out as 1234567, where default stream formatting would give 1.23457e+06.
  const SendCase cases[] = {
      {"code only", [] { ClientIdeSystem::Control(1); }, "PlayMusic", "_true_0_0", "#005aff"},
      {"open flag", [] { ClientIdeSystem::Control(3, false); }, "OpenMusic", "_false_0_0", "#005aff"},
      {"resource", [] { ClientIdeSystem::Control(2, std::string("Sounds/Hit")); }, "PlaySound", "Sounds/Hit_true_0_0", "#005aff"},
      {"resource and loop", [] { ClientIdeSystem::Control(4, std::string("bgm"), false); }, "OpenSound", "bgm_false_0_0", "#005aff"},
      {"times, loop not sent", [] { ClientIdeSystem::Control(8, std::string("x"), false, 1.5f, 1234567.0f); }, "PauseSound", "x_true_1.5_1234567", "#005aff"},
  };
  for (const SendCase& c : cases) {
    c.send();
    EXPECT_EQ(Sent().back().command, c.command) << c.what;
    EXPECT_EQ(Sent().back().parameter, c.parameter) << c.what;
  }
  std::size_t before = Sent().size();
  // One step past each end of the range 0 to 8, through two different overloads. Both must log and
  // send nothing.
  ClientIdeSystem::Control(9);
  ClientIdeSystem::Control(-1, true);
  EXPECT_EQ(Sent().size(), before) << "codes past the list send nothing";
  EXPECT_EQ(log.Count("is not 0 to 8"), 2);
}

}  // namespace
