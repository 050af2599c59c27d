// The receiver on the real frame loop: one instance, the channel record (kinds, members, the
// entrance text, partial updates, one answer per message), the one-slot answers, and outside
// input that is malformed, oversized or addressed to no method.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/json_depth.h"
#include "engine/core/repeated_warning.h"
#include "host/client_ide_system.h"
#include "host_fixture.h"

using namespace deckhand;
using deckhand::testing::HostFixture;

namespace {

// Drives the receiver through whole frames and judges it by the callbacks that run, the stored
// record, the commands sent and the captured log. A test registers a callback through
// ClientIdeSystem::Control, then Deliver queues a message and runs one frame, in which the
// receiver answers the callback or logs a refusal. The request has to come before the delivery,
// because a message that finds nothing waiting just updates the receiver's state. Refused messages
// leave a waiting request in place, so many tests send a good message afterwards to prove it
// survived.
class ReceiverTest : public HostFixture {
 protected:
  // Every channel answer, in order.
  std::vector<ChannelObj> answers;
  // Each call queues one more request, good for one answer. The callback stores a copy of the
  // record, so later messages do not alter what was collected.
  void RequestChannel() {
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([this](const ChannelObj& c) { answers.push_back(c); }));
  }
};

TEST_F(ReceiverTest, TheFirstReceiverStaysAndSaysItIsReady) {
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
  // The fixture's SetUp has already added the receiver and run a frame, so the command and the log
  // line exist before this body starts.
  EXPECT_TRUE(WasSent("onReady", ""));
  EXPECT_TRUE(log.Contains("赋值自身instance"));

  engine::GameObject* second = engine::World::Instance().CreateGameObject("Another");
  second->AddComponent<ClientIdeMessage>();
  // Taken while the object still exists: the handle can be tested after the frame destroys it,
  // whereas the raw pointer would dangle.
  engine::Handle<engine::GameObject> secondHandle = second;
  Frame();
  EXPECT_TRUE(log.Contains("销毁自身"));
  EXPECT_FALSE(secondHandle) << "a later receiver removes its own object";
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
}

// One row of the table. A refused row passes nullptr as its check, which is fine because the test
// calls it just for answered rows.
struct ChannelCase {
  const char* name;
  std::string payload;
  bool answered;
  std::function<void(const ChannelObj&)> check;
  // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in
  // failures instead of the raw bytes of the struct.
  friend void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }
};

class ChannelMessages : public ReceiverTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelMessages, AreReadByKindAndMember) {
  const ChannelCase& c = GetParam();
  RequestChannel();
  Deliver("callChannel", c.payload);
  // ASSERT rather than EXPECT, since answers[0] below would read past the end of an empty vector.
  ASSERT_EQ(answers.size(), c.answered ? 1u : 0u) << c.name;
  if (c.answered) c.check(answers[0]);
  if (!c.answered) {
    EXPECT_TRUE(log.Contains("channel message refused")) << c.name;
  }
}

// Every value differs from the default that "{}" gives, so a key the reader skipped would show.
// The partial update test also relies on the 40, Ios and Holder stored from here.
const std::string kFull =
    R"({"channelName":"oppo","mail":"a@b.c","moreGames":true,"ysclBtn":true,"showMail":true,"showAdIcon":true,)"
    R"("showExit":true,"showLogout":true,"platform":"Ios","showSideCard":true,"safeSize":40,"entrance":"true_false",)"
    R"("SCIauthor":"Holder","SCInumber":"No. 7","AGE":3})";

INSTANTIATE_TEST_SUITE_P(
    Table, ChannelMessages,
    ::testing::Values(
        ChannelCase{"empty object gives defaults", "{}", true,
                    [](const ChannelObj& c) {
                      EXPECT_EQ(c.initChannel, Channel::Null);
                      EXPECT_EQ(c.platform, Platform::Null);
                      EXPECT_FALSE(c.moreGames || c.ysclBtn || c.showMail || c.showAdIcon || c.showExit ||
                                   c.showLogout || c.showSideCard);
                      EXPECT_EQ(c.safeSize, 0);
                      EXPECT_TRUE(c.entranceArr.empty());
                    }},
        ChannelCase{"every key", kFull, true,
                    [](const ChannelObj& c) {
                      EXPECT_EQ(c.initChannel, Channel::oppo);
                      EXPECT_EQ(c.mail, "a@b.c");
                      EXPECT_TRUE(c.moreGames && c.ysclBtn && c.showMail && c.showAdIcon && c.showExit &&
                                  c.showLogout && c.showSideCard);
                      EXPECT_EQ(c.platform, Platform::Ios);
                      EXPECT_EQ(c.safeSize, 40);
                      EXPECT_EQ(c.entranceArr, (std::vector<bool>{true, false}));
                      EXPECT_EQ(c.SCIauthor, "Holder");
                      EXPECT_EQ(c.SCInumber, "No. 7");
                      EXPECT_EQ(c.AGE, 3);
                    }},
        ChannelCase{"members by number as text", R"({"channelName":"14","platform":"6"})", true,
                    [](const ChannelObj& c) {
                      // Text made of digits selects a member by its number: "14" gives oppo_rpk
                      // and "6" gives Pc. The same kind of value as a bare JSON number is refused
                      // in a later row.
                      EXPECT_EQ(c.initChannel, Channel::oppo_rpk);
                      EXPECT_EQ(c.platform, Platform::Pc);
                    }},
        ChannelCase{"unknown keys are ignored", R"({"extra":[1,{"a":2}],"moreGames":true})", true,
                    [](const ChannelObj& c) { EXPECT_TRUE(c.moreGames); }},
        ChannelCase{"member names are case-sensitive", R"({"channelName":"Oppo"})", false, nullptr},
        ChannelCase{"a number that is no member", R"({"channelName":"27"})", false, nullptr},
        ChannelCase{"a channel as a JSON number", R"({"channelName":7})", false, nullptr},
        ChannelCase{"decimal text only", R"({"platform":"6x"})", false, nullptr},
        ChannelCase{"a flag as text", R"({"moreGames":"true"})", false, nullptr},
        ChannelCase{"a whole number with a fraction", R"({"AGE":2.5})", false, nullptr},
        ChannelCase{"a number past 32 bits", R"({"safeSize":4294967296})", false, nullptr},
        ChannelCase{"null is not a text", R"({"mail":null})", false, nullptr},
        ChannelCase{"entrance must be text", R"({"entrance":[true]})", false, nullptr},
        ChannelCase{"a list is no record", "[1,2]", false, nullptr},
        ChannelCase{"not JSON at all", "channel please", false, nullptr},
        ChannelCase{"cut short", R"({"moreGames":tr)", false, nullptr}),
    [](const ::testing::TestParamInfo<ChannelCase>& info) {
      // GoogleTest accepts letters, digits and underscores in a parameter name and requires names
      // to be unique, so rows must still differ after the replacement. "cut short" becomes
      // "cut_short".
      std::string n = info.param.name;
      for (char& ch : n) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST_F(ReceiverTest, ABadKeyKeepsWhatWasReadBeforeItAndAnswersNothing) {
  // Sent before the request, so it fills the record without using up the answer the test waits
  // for.
  Deliver("callChannel", kFull);
  RequestChannel();
  // "moreGames" comes third: the channel and mail before it are taken, the rest stays.
  Deliver("callChannel", R"({"channelName":"vivo","mail":"new@x","moreGames":5,"safeSize":3})");
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(receiver->initChannel, Channel::vivo);
  EXPECT_EQ(receiver->mail, "new@x");
  // Still true from the first message, as the 5 was refused. Reading stopped there, so the 3 for
  // safeSize was never taken and 40 remains.
  EXPECT_TRUE(receiver->moreGames);
  EXPECT_EQ(receiver->safeSize, 40);
  EXPECT_EQ(receiver->platform, Platform::Ios);

  // The request still waits; an empty message answers it with what is stored.
  Deliver("callChannel", "");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(log.Contains("使用默认参数"));
  EXPECT_EQ(answers[0].initChannel, Channel::vivo);
  EXPECT_EQ(answers[0].safeSize, 40);
  EXPECT_EQ(answers[0].SCIauthor, "Holder");
}

TEST_F(ReceiverTest, EachMessageAnswersTheOldestRequestOnly) {
  std::vector<std::string> order;
  // Both callbacks write to one list, so the order of the answers shows as well as their number:
  // requests are served first in, first out.
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) { order.push_back("first " + c.mail); }));
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) { order.push_back("second " + c.mail); }));
  Deliver("callChannel", R"({"mail":"one"})");
  EXPECT_EQ(order, (std::vector<std::string>{"first one"}));
  Deliver("callChannel", R"({"mail":"two"})");
  EXPECT_EQ(order, (std::vector<std::string>{"first one", "second two"}));
  // Nothing waits now: a further message only updates the record.
  Deliver("callChannel", R"({"mail":"three"})");
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(receiver->mail, "three");
}

TEST_F(ReceiverTest, EntranceItemsThatAreNotFlagsCountAsFalseWithAnError) {
  Deliver("callChannel", R"({"entrance":"true_False_x"})");
  // The text splits at the underscores into three items. Case is ignored, and "x" becomes false
  // instead of being dropped, so later items would keep their positions.
  EXPECT_EQ(receiver->entranceArr, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(log.Count("无法将字符串 'x' 转换为布尔值"), 1);
  // The shorter text matches a conversion error for any item, so a count of one shows that "False"
  // raised none.
  EXPECT_EQ(log.Count("转换为布尔值"), 1);

  // In the raw string \t stays a JSON escape that the parser turns into a tab. Spaces and tabs
  // around an item are trimmed before it is compared.
  Deliver("callChannel", R"({"entrance":" TRUE _\tfalse"})");
  EXPECT_EQ(receiver->entranceArr, (std::vector<bool>{true, false}));

  Deliver("callChannel", R"({"entrance":""})");
  // Empty text yields no items, not a single false one.
  EXPECT_TRUE(receiver->entranceArr.empty());
}

TEST_F(ReceiverTest, AHugeEntranceListDoesNotFloodTheLog) {
  std::string items;
  // The separator goes before each item but the first, giving exactly 20000 items with no empty
  // one at either end.
  for (int i = 0; i < 20000; ++i) items += i ? "_x" : "x";
  log.Clear();
  Deliver("callChannel", R"({"entrance":")" + items + R"("})");
  EXPECT_EQ(receiver->entranceArr.size(), 20000u);
  EXPECT_LE(log.Count("转换为布尔值"), 20);
  EXPECT_TRUE(log.Contains("more items were not true or false"));
}

TEST_F(ReceiverTest, VideoResultWaitsForANonEmptyMessageOrAFailure) {
  std::vector<bool> results;
  // The true argument makes the command go out with a "Test" prefix, as the next line checks.
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, VideoCallback([&](bool ok) { results.push_back(ok); }));
  EXPECT_TRUE(WasSent("TestADShowVideo", "Coins"));
  Deliver("callMsg", "");
  EXPECT_TRUE(results.empty()) << "an empty text is no reward";
  EXPECT_TRUE(log.Contains("接收成功"));
  Deliver("callFail", "closed");
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_TRUE(log.Contains("err：closed"));
  // The failure above emptied the slot, so neither this one nor the late reward finds a callback
  // to run.
  Deliver("callFail", "again");
  Deliver("callMsg", "late reward");
  EXPECT_EQ(results.size(), 1u) << "one request, one answer";

  ClientIdeSystem::Control("ADShowVideo", "Coins", VideoCallback([&](bool ok) { results.push_back(ok); }));
  Deliver("callMsg", "ok");
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(ReceiverTest, ANewVideoRequestReplacesTheWaitingOne) {
  int first = 0, second = 0;
  ClientIdeSystem::Control("ADShowVideo", "A", VideoCallback([&](bool) { ++first; }));
  ClientIdeSystem::Control("ADShowVideo", "B", VideoCallback([&](bool) { ++second; }));
  // Commands without a callback leave the slot alone.
  ClientIdeSystem::Control("ADShowVideo", "C");
  // This command carries a callback too, yet it does not displace B: had it taken the slot, first
  // would be 1 after the message.
  ClientIdeSystem::Control("ADShowNative", "101", VideoCallback([&](bool) { ++first; }));
  Deliver("callMsg", "ok");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ReceiverTest, PrivacyTextIsAnsweredOnce) {
  std::vector<std::string> texts;
  ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([&](const std::string& t) { texts.push_back(t); }));
  EXPECT_TRUE(WasSent("YinSiZhengCeVal", ""));
  EXPECT_TRUE(log.Contains("<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 ============ </color>"));
  // Unlike a video result, an empty privacy text is a valid answer. It uses up the request, so
  // "second" reaches nobody.
  Deliver("callYSVal", "");
  Deliver("callYSVal", "second");
  EXPECT_EQ(texts, (std::vector<std::string>{""}));
  EXPECT_TRUE(log.Contains("没有接收到参数"));
}

struct PathsCase {
  const char* payload;
  bool answered;
  std::vector<std::string> paths;
};

TEST_F(ReceiverTest, PackagePathsAreAJsonListOfTexts) {
  const PathsCase cases[] = {
      {R"(["a","","b"])", true, {"a", "", "b"}},
      {"", true, {}},
      {"[]", true, {}},
      {R"([null,"x"])", true, {"", "x"}},
      {R"(["a",1])", false, {}},
      {R"({"paths":["a"]})", false, {}},
      {"a,b", false, {}},
      {R"(["unterminated)", false, {}},
  };
  for (const PathsCase& c : cases) {
    std::vector<std::vector<std::string>> got;
    ClientIdeSystem::Control("onAbPath", PathsCallback([&](const std::vector<std::string>& p) { got.push_back(p); }));
    Deliver("callAbPath", c.payload);
    if (c.answered) {
      ASSERT_EQ(got.size(), 1u) << c.payload;
      EXPECT_EQ(got[0], c.paths) << c.payload;
    } else {
      EXPECT_TRUE(got.empty()) << c.payload;
      // The slot is inspected directly because a refusal runs no callback that could show the
      // request is still there.
      EXPECT_TRUE(receiver->ActionAb) << "a refused answer leaves the request waiting: " << c.payload;
    }
    // A refused row leaves its callback waiting, and that callback refers to this iteration's got.
    // Clearing the slot stops a later message from writing to a destroyed vector.
    receiver->ActionAb = nullptr;
  }
}

TEST_F(ReceiverTest, UnknownMethodsAndOversizedMessagesAreRefusedWithOneLine) {
  int results = 0;
  // A waiting video request acts as a probe: any refused message that wrongly answered it would
  // raise results.
  ClientIdeSystem::Control("ADShowVideo", "Coins", VideoCallback([&](bool) { ++results; }));
  log.Clear();
  Deliver("callNothing", "x");
  EXPECT_EQ(log.Count("unknown method 'callNothing' refused"), 1);
  // The explicit length counts the four letters, the newline, "Msg" and the control byte. The log
  // must show both control characters as escapes, which keeps the refusal on one line.
  Deliver(std::string("call\nMsg\x01", 9), "x");
  EXPECT_TRUE(log.Contains(R"(unknown method 'call\x0aMsg\x01' refused)"));
  Deliver(std::string(100000, 'm'), "");
  EXPECT_EQ(log.Count("refused"), 3);

  // One byte over the limit, the smallest size that must be refused.
  Deliver("callMsg", std::string(ClientIdeMessage::kMaxPayloadBytes + 1, 'x'));
  EXPECT_EQ(results, 0) << "an oversized message answers nothing";
  EXPECT_TRUE(log.Contains("host message callMsg refused"));
  Deliver("callMsg", "ok");
  EXPECT_EQ(results, 1);
}

// A host writing garbage: a run of messages for no method is written as its first lines and a
// count, once the run is over and every 600 frames while it goes on, not as a line each.
TEST_F(ReceiverTest, AFloodOfMessagesForNoMethodIsCountedNotWrittenLineByLine) {
  log.Clear();
  constexpr int kFrames = 1000, kPerFrame = 20;
  for (int f = 0; f < kFrames; ++f) {
    // The names cycle through junk0 to junk19, so the run is counted across different methods, not
    // per name.
    for (int m = 0; m < kPerFrame; ++m) engine::Host::Link().Enqueue({"junk" + std::to_string(m), "x"});
    Frame();
  }
  // Two frames without messages let the run end, which brings out the closing count.
  Frame(2);
  constexpr int kWritten = engine::RepeatedWarning::kWritten;
  // The quote after "method" keeps the summary lines, which say "methods", out of this count.
  EXPECT_EQ(log.Count("with unknown method '"), kWritten);
  EXPECT_EQ(log.Count("more host messages with unknown methods refused so far"), 1) << "one count at frame 600";
  const int total = kFrames * kPerFrame;
  // Frames before number 600 bring 600 * 20 = 12000 messages; the first of frame 600 makes 12001,
  // less the lines already written in full.
  const int countedSoFar = 600 * kPerFrame - kWritten + 1;  // up to the first message of frame 600
  EXPECT_TRUE(log.Contains("... and " + std::to_string(countedSoFar) + " more host messages with unknown methods refused so far"));
  // The closing line counts just what followed the interim one: 20000 - 12001 = 7999, whatever
  // kWritten is.
  EXPECT_TRUE(log.Contains("... and " + std::to_string(total - kWritten - countedSoFar) +
                           " more host messages with unknown methods refused"));
  log.Clear();
  Deliver("callNothing", "x");
  EXPECT_EQ(log.Count("unknown method 'callNothing' refused"), 1) << "a new run is written again";
}

TEST_F(ReceiverTest, AnOversizedChannelRecordIsRefused) {
  RequestChannel();
  // 2u << 20 is 2097152 characters of otherwise valid JSON, so size is the sole reason to refuse
  // it.
  Deliver("callChannel", R"({"mail":")" + std::string(2u << 20, 'm') + R"("})");
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(receiver->mail, "");
  Deliver("callChannel", R"({"mail":"short"})");
  ASSERT_EQ(answers.size(), 1u);
}

TEST_F(ReceiverTest, DeeplyNestedJsonDoesNotExhaustTheStack) {
  // The brackets balance, so the text is well formed and depth alone gets it refused. A parser
  // recursing once per level would go 400000 calls deep.
  const std::string deep = std::string(400000, '[') + std::string(400000, ']');
  RequestChannel();
  // Past the one depth limit of every reader, under a key read or not: refused with one line, the
  // request left waiting for the next message.
  Deliver("callChannel", R"({"extra":)" + deep + R"(,"mail":"deep"})");
  Deliver("callChannel", R"({"mail":)" + deep + "}");
  EXPECT_TRUE(answers.empty());
  // Two refusals with the same reason: the unread key "extra" is held to the limit just as "mail"
  // is.
  EXPECT_EQ(log.Count("channel message refused at: the message is " + engine::JsonTooDeepReason()), 2);
  Deliver("callChannel", R"({"mail":"shallow"})");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].mail, "shallow");
  ClientIdeSystem::Control("onAbPath", PathsCallback([](const std::vector<std::string>&) {}));
  Deliver("callAbPath", deep);
  EXPECT_TRUE(log.Contains("package path message refused"));
  Deliver("callNaviteData", R"({"adList":)" + deep + "}");
  EXPECT_TRUE(log.Contains("原生加载失败"));
}

TEST_F(ReceiverTest, ACallbackThatThrowsDoesNotStopTheFrameOrAnswerTwice) {
  int calls = 0;
  // Queued ahead of the recording request, so the first message goes to the callback that throws.
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj&) {
                             ++calls;
                             throw std::runtime_error("panel gone wrong");
                           }));
  RequestChannel();
  Deliver("callChannel", "{}");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("stopped by an exception: panel gone wrong"));
  // The throwing request was removed although it never finished, so this message reaches the next
  // one in the queue and calls stays at 1.
  Deliver("callChannel", "{}");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ReceiverTest, MessagesWithoutAReceiverAreDropped) {
  // Destroys the fixture's own receiver; receiver and receiverObject must not be dereferenced
  // after this.
  engine::World::Instance().Destroy(receiverObject);
  Frame();
  ASSERT_EQ(ClientIdeMessage::Instance(), nullptr);
  Deliver("callChannel", "{}");
  EXPECT_TRUE(log.Contains("arrived with no receiver"));
  // Sending still works; the answer has nowhere to wait.
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([](const ChannelObj&) {}));
  // The command reaches the host even though no receiver can hold the callback, so the caller gets
  // no answer and the log line is the trace of it.
  EXPECT_TRUE(WasSent("onChannelInfo", ""));
  EXPECT_TRUE(log.Contains("no host receiver in the scene"));
}

}  // namespace
