// Input nested without end: every reader of JSON, given text nested past the one limit, refuses it
// with one line naming the limit and keeps its stack; text at the limit is not refused for depth.
// Object trees stacked from templates inside templates are held to the same number of levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/host_sim/sim_host_config.h"
#include "engine/core/data_error.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/packages/package_manifest.h"
#include "host/channel_obj.h"
#include "host/channel_reader.h"
#include "host/vantor_navite_ad_data.h"
#include "tests/game/host/host_fixture.h"
#include "tests/game/host/temp_assets.h"

using namespace deckhand;

namespace {

// `levels` lists inside each other around `inner`: [[[inner]]].
std::string NestedLists(int levels, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}
// An object whose key "k" holds lists nested so that the whole text is `levels` deep.
std::string ObjectNested(int levels) { return "{\"k\":" + NestedLists(levels - 1) + "}"; }

// A scene whose first object has children nested `objects` deep.
std::string NestedScene(int objects) {
  std::string text = "{\"objects\":[";
  for (int i = 0; i < objects; ++i) text += "{\"name\":\"o\",\"children\":[";
  text += "{\"name\":\"leaf\"}";
  for (int i = 0; i < objects; ++i) text += "]}";
  return text + "]}";
}

constexpr int kFar = 20000;  // deep enough to end any recursive reader on its stack

struct Reader {
  const char* name;
  // The refusal's text, or "" when the text was taken (or refused for a reason other than depth).
  std::function<std::string(const std::string&)> read;
};

std::string DataFileRefusal(const std::string& text) {
  try {
    engine::Resources::ParseJson(text, "deep.json");
  } catch (const engine::DataError& e) {
    return e.what();
  }
  return "";
}

class DeepInputTest : public deckhand::testing::HostFixture {};

TEST_F(DeepInputTest, EveryReaderRefusesTextNestedPastTheLimitWithOneLineNamingIt) {
  const Reader readers[] = {
      {"data file", DataFileRefusal},
      {"package manifest",
       [](const std::string& text) {
         std::string error;
         return engine::PackageManifest::Parse(text, error) ? std::string() : error;
       }},
      {"channel message",
       [](const std::string& text) {
         ChannelObj record;
         return ChannelReader::Read(text, record).error;
       }},
      {"native ad",
       [](const std::string& text) {
         std::string error;
         return VantorNaviteAdData::FromJson(text, error) ? std::string() : error;
       }},
  };
  const std::string reason = engine::JsonTooDeepReason();
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    EXPECT_NE(reader.read(ObjectNested(engine::kMaxJsonDepth + 1)).find(reason), std::string::npos);
    EXPECT_NE(reader.read(ObjectNested(kFar)).find(reason), std::string::npos);
    EXPECT_EQ(reader.read(ObjectNested(engine::kMaxJsonDepth)).find(reason), std::string::npos);
  }
  // Brackets inside a string do not nest.
  EXPECT_EQ(DataFileRefusal("{\"k\":\"" + std::string(kFar, '[') + "\"}"), "");
  EXPECT_NE(DataFileRefusal(ObjectNested(kFar)).find("deep.json: "), std::string::npos) << "names the file";
}

TEST_F(DeepInputTest, PackagePathsNestedPastTheLimitAreRefusedAndTheRequestStaysWaiting) {
  bool answered = false;
  receiver->ActionAb = [&answered](const std::vector<std::string>&) { answered = true; };
  Deliver("callAbPath", NestedLists(kFar, "\"a\""));
  EXPECT_FALSE(answered);
  EXPECT_EQ(log.Count(engine::JsonTooDeepReason()), 1);
  Deliver("callAbPath", "[\"a\"]");
  EXPECT_TRUE(answered);
}

TEST_F(DeepInputTest, HostSettingsNestedPastTheLimitAreRefusedNamingTheFile) {
  const auto file = std::filesystem::temp_directory_path() / ("deckhand-deep-host-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "{\"channel\":" << ObjectNested(60000) << "}";
  struct Remove {
    std::filesystem::path file;
    ~Remove() { std::filesystem::remove(file); }
  } remove{file};
  try {
    SimHostConfig::Load(file.string());
    FAIL() << "taken";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string() + ": " + engine::JsonTooDeepReason()), std::string::npos) << e.what();
  }
}

TEST_F(DeepInputTest, ObjectTreesDeeperThanTheLimitAreRefusedInOneFileAndAcrossTemplates) {
  deckhand::testing::TempAssets assets;
  assets.Write("scenes/build.json", "[\"Deep\",\"Stacked\",\"Fine\"]");
  assets.Write("scenes/Deep.json", NestedScene(kFar));
  // Three templates, each 25 objects deep, each at the bottom of the one before: 75 levels.
  for (int t = 1; t <= 3; ++t) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "{\"name\":\"o\",\"children\":[";
    text += t < 3 ? "{\"template\":\"Prefabs/T" + std::to_string(t + 1) + "\"}" : "{\"name\":\"leaf\"}";
    for (int i = 0; i < 25; ++i) text += "]}";
    assets.Write("prefabs/T" + std::to_string(t) + ".json", text);
  }
  assets.Write("scenes/Stacked.json", "{\"objects\":[{\"template\":\"Prefabs/T1\"}]}");
  assets.Write("scenes/Fine.json", "{\"objects\":[{\"template\":\"Prefabs/T3\"}]}");

  const std::string levels = "more than " + std::to_string(engine::kMaxJsonDepth) + " levels deep";
  for (const char* scene : {"Deep", "Stacked"}) {
    SCOPED_TRACE(scene);
    try {
      engine::SceneManager::CheckScene(scene);
      FAIL() << "built";
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(levels), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(engine::SceneManager::CheckScene("Fine"));
}

}  // namespace
