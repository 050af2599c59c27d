// The host's two records read through their settings tables: a value of the wrong kind, a number
// past 32 bits, a huge or deeply nested value never throws out of the reader; the reading names
// the key it stopped at, keeps the record's rule for what was read before (the channel record),
// and the receiver answers with its log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/channel_reader.h"
#include "host/vantor_navite_ad_data.h"
#include "host_fixture.h"

using namespace deckhand;
using deckhand::testing::HostFixture;

namespace {

// A faulty record and the key its error must name. The key includes its quotes, so the search
// cannot be satisfied by a longer path that merely contains the same word.
struct WrongKind {
  const char* name;
  std::string json;
  const char* key;  // named in the error
};

const std::string kHugeText = std::string(200000, 'x');
const std::string kDeepList = std::string(100000, '[') + std::string(100000, ']');
// Within the one depth limit of every reader: refused as a value of the wrong kind, by its key.
const std::string kListAtTheLimit = std::string(60, '[') + std::string(60, ']');
// Past it: the whole text is refused, naming the limit.
constexpr const char* kPastTheLimit = "nested more than 64 levels deep";

const std::vector<WrongKind> kAdCases = {
    {"code as text", R"({"code":"200"})", "'code'"},
    {"code with a fraction", R"({"code":200.5})", "'code'"},
    {"code past 64 bits unsigned", R"({"code":18446744073709551615})", "'code'"},
    {"code past 32 bits", R"({"code":2147483648})", "'code'"},
    {"adList as an object", R"({"adList":{"adId":"a"}})", "'adList'"},
    {"an ad that is a number", R"({"adList":[{"adId":"a"},7]})", "'adList[1]'"},
    {"a title that is a flag", R"({"adList":[{"title":true}]})", "'adList[0].title'"},
    {"a picture URL that is a number", R"({"adList":[{"imgUrlList":["u",3]}]})", "'adList[0].imgUrlList'"},
    {"config as a list", R"({"config":[1]})", "'config'"},
    {"a close size as text", R"({"config":{"closeBtnWidth":"40"}})", "'config.closeBtnWidth'"},
    {"a flag as a number", R"({"config":{"isTest":1}})", "'config.isTest'"},
    {"an icon anchor as a number", R"({"icon":{"horizontal":2}})", "'icon.horizontal'"},
    {"a huge text for a number", R"({"code":")" + kHugeText + R"("})", "'code'"},
    {"a deep list for a number", R"({"code":)" + kDeepList + "}", kPastTheLimit},
    {"a list at the depth limit for a number", R"({"code":)" + kListAtTheLimit + "}", "'code'"},
};

// One bad value makes the whole ad record unreadable, unlike the channel record, which keeps what
// came before the fault. The caller gets an empty optional and an error text, never an exception.
TEST(NativeAdRecord, AValueOfTheWrongKindMakesItUnreadableWithoutThrowing) {
  for (const WrongKind& c : kAdCases) {
    std::string error;
    std::optional<VantorNaviteAdData> ad;
    EXPECT_NO_THROW(ad = VantorNaviteAdData::FromJson(c.json, error)) << c.name;
    EXPECT_FALSE(ad) << c.name;
    EXPECT_NE(error.find(c.key), std::string::npos) << c.name << ": " << error;
    // The rows with 200000 letters or brackets give this limit its point: an error that quoted the
    // whole value would be far longer.
    EXPECT_LT(error.size(), 400u) << c.name << ": the error quotes an excerpt only";
  }
}

// In this record a null counts as an absent key, at the top level and inside an ad alike. The
// channel record is stricter and refuses a null mail.
TEST(NativeAdRecord, NullAndAbsentKeysKeepTheDefaultsAndUnknownKeysAreIgnored) {
  std::string error;
  auto ad = VantorNaviteAdData::FromJson(
      R"({"code":null,"config":null,"adList":[{"adId":"a","imgUrlList":null,"creativeType":null,"new":{}}],"more":1})", error);
  ASSERT_TRUE(ad) << error;
  EXPECT_EQ(ad->code, 0);
  EXPECT_EQ(ad->config.closeBtnWidth, 0);
  ASSERT_EQ(ad->adList.size(), 1u);
  EXPECT_EQ(ad->adList[0].adId, "a");
  EXPECT_TRUE(ad->adList[0].imgUrlList.empty());
}

const std::vector<WrongKind> kChannelCases = {
    {"a flag as text", R"({"moreGames":"true"})", "'moreGames'"},
    {"AGE past 64 bits unsigned", R"({"AGE":18446744073709551615})", "'AGE'"},
    {"safeSize as a list", R"({"safeSize":[40]})", "'safeSize'"},
    {"a channel as a number", R"({"channelName":7})", "'channelName'"},
    {"a channel that is no member", R"({"channelName":"Oppo"})", "'channelName'"},
    {"mail as an object", R"({"mail":{"to":"x"}})", "'mail'"},
    {"entrance as a flag", R"({"entrance":true})", "'entrance'"},
    {"a huge text for a flag", R"({"showExit":")" + kHugeText + R"("})", "'showExit'"},
    {"a huge member name", R"({"platform":")" + kHugeText + R"("})", "'platform'"},
    {"a deep list for a number", R"({"AGE":)" + kDeepList + "}", kPastTheLimit},
    {"a list at the depth limit for a number", R"({"AGE":)" + kListAtTheLimit + "}", "'AGE'"},
};

// The reader reports a fault through its outcome rather than by throwing: complete is false and
// the error names the key where reading stopped.
TEST(ChannelRecord, AValueOfTheWrongKindStopsTheReadingWithoutThrowing) {
  for (const WrongKind& c : kChannelCases) {
    ChannelObj record;
    record.AGE = 2;
    ChannelReader::Outcome outcome;
    EXPECT_NO_THROW(outcome = ChannelReader::Read(c.json, record)) << c.name;
    EXPECT_FALSE(outcome.complete) << c.name;
    EXPECT_NE(outcome.error.find(c.key), std::string::npos) << c.name << ": " << outcome.error;
    EXPECT_LT(outcome.error.size(), 400u) << c.name << ": the error quotes an excerpt only";
  }
}

// Keys are visited in the record's own order, so the place of the fault decides what happens to an
// absent key: one visited earlier is reset to its default, one that would come later is not
// reached and keeps its old value.
TEST(ChannelRecord, AbsentKeysTakeTheirDefaultsInTheRecordsOrder) {
  ChannelObj record;
  record.mail = "old";
  record.AGE = 3;
  record.safeSize = 9;
  // "mail" comes before "safeSize", "AGE" after it: the stop leaves AGE as it was.
  ChannelReader::Outcome outcome = ChannelReader::Read(R"({"channelName":"vivo","safeSize":"wide"})", record);
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(record.initChannel, Channel::vivo);
  EXPECT_EQ(record.mail, "") << "absent before the fault: the default";
  EXPECT_EQ(record.safeSize, 9) << "the faulty key keeps its value";
  EXPECT_EQ(record.AGE, 3) << "after the fault: untouched";
}

class HostRecordsReceiver : public HostFixture {};

// Sends the same faulty records along the real path, queue and frame included, to show that the
// receiver survives all of them in a row.
TEST_F(HostRecordsReceiver, AnswersWrongKindsWithItsLogLinesAndGoesOn) {
  for (const WrongKind& c : kAdCases) Deliver("callNaviteData", c.json);
  EXPECT_EQ(log.Count("原生加载失败"), static_cast<int>(kAdCases.size()));
  for (const WrongKind& c : kChannelCases) Deliver("callChannel", c.json);
  // At least one line per message, where the ad check above demands exactly one.
  EXPECT_GE(log.Count("channel message refused"), static_cast<int>(kChannelCases.size()));
  Frame();
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
}

}  // namespace
