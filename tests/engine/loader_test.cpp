// Templates and scenes from data: settings of every kind, references by path, template instances
// with overrides, scene loads at the end of the frame, and one clear message for each data fault.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace loadertest {

// Runs the loader against a data folder kept for these tests and judges it by the live objects,
// the captured log or a caught DataError. Two probe components carry settings of differing kinds
// and are registered by name, so that templates and scenes can build them. The fixture clears the
// shared world and scene manager around its tests. Fault tables pair a resource path with
// fragments its message must contain. Scene tests load at once through LoadSceneNow, or ask
// through LoadScene and then run a Frame so that the request takes effect.
enum class Mode { Slow, Fast };

// The last two fields are not registered as settings below. Awake alone writes them, so they
// report what the hook saw and not what the data said.
struct LoaderProbe : engine::Component {
  float speed = 1;
  int count = 0;
  std::string label;
  Mode mode = Mode::Slow;
  engine::Handle<engine::GameObject> target;
  std::vector<engine::Handle<engine::Transform>> items;
  int awakes = 0;
  bool targetSeenInAwake = false;
  // Samples target at the moment the hook runs. Looking at target after Instantiate could not tell
  // whether the reference was filled in before or after Awake.
  void Awake() override {
    ++awakes;
    targetSeenInAwake = static_cast<bool>(target);
  }
};

// Settings with checks, a required one and run-time state.
struct CheckedProbe : engine::Component {
  float speed = 1;
  float ratio = 1;
  std::string tag = "Fish";
  int state = 7;
  engine::Handle<engine::GameObject> need;
};

}  // namespace loadertest

// The bad-enum case expects "one of Slow Fast", the names and order of this table, so renaming or
// reordering values here means changing that case too.
template <>
struct engine::EnumNames<loadertest::Mode> {
  static constexpr std::pair<loadertest::Mode, const char*> values[] = {{loadertest::Mode::Slow, "Slow"},
                                                                        {loadertest::Mode::Fast, "Fast"}};
};

using loadertest::LoaderProbe;
// Names given here are the ones messages quote, as in LoaderProbe.count. The unknown-setting case
// looks for "its settings: speed", so it counts on speed being listed first.
DECKHAND_REGISTER_COMPONENT(LoaderProbe, engine::Component, engine::Setting("speed", &LoaderProbe::speed),
                            engine::Setting("count", &LoaderProbe::count), engine::Setting("label", &LoaderProbe::label),
                            engine::Setting("mode", &LoaderProbe::mode), engine::Setting("target", &LoaderProbe::target),
                            engine::Setting("items", &LoaderProbe::items));

using loadertest::CheckedProbe;
// AtLeast(0) lets 0 through while Above(0) does not, which is why the failing speed is -1 and the
// failing ratio is 0. Since need is required, data that builds this probe has to set it even when
// a test is about another setting.
DECKHAND_REGISTER_COMPONENT(CheckedProbe, engine::Component,
                            engine::Setting("speed", &CheckedProbe::speed)
                                .Note("units per second, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("ratio", &CheckedProbe::ratio).Note("a factor").Check(engine::Above(0)),
                            engine::Setting("tag", &CheckedProbe::tag).Check(engine::NotEmpty()),
                            engine::Setting("state", &CheckedProbe::state).Note("counted while running").ReadOnly(),
                            engine::Setting("need", &CheckedProbe::need).Required());

namespace {

using namespace engine;

class LoaderTest : public ::testing::Test {
 protected:
  // Points resource lookup at the loader's test data, so that a path such as Prefabs/Good is found
  // there and not in the game's assets.
  void SetUp() override {
    World::Reset();
    SceneManager::Reset();
    Resources::SetAssetsDir(std::string(DECKHAND_TEST_DATA_DIR) + "/loader");
  }
  // The assets folder is a static setting that outlives the test. Without putting it back, later
  // suites in the same process would look for their resources in the loader data.
  void TearDown() override {
    World::Reset();
    SceneManager::Reset();
    Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
  }
};

TEST_F(LoaderTest, ATemplateBuildsItsTreeWithEverySettingAndReference) {
  GameObject* g = Resources::Instantiate("Prefabs/Good");
  auto* p = g->GetComponent<LoaderProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->mode, loadertest::Mode::Fast);
  // ASSERT and not EXPECT, because the next lines go through the handle and an empty one must end
  // the test first.
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target->name, "Leaf");
  // The target is an inactive object, so resolving a path must not skip objects that are switched
  // off.
  EXPECT_FALSE(p->target->activeSelf());
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[0]->gameObject().name, "Child");
  // The second item leads back to the root that holds the list: a reference may point at its own
  // object as well as at a child.
  EXPECT_EQ(p->items[1].Get(), &g->transform());
  EXPECT_TRUE(p->targetSeenInAwake) << "references are resolved before the creation hooks run";
  EXPECT_EQ(g->transform().Find("Child")->localPosition(), Vec3(1, 2));
}

// The override sets count to 9, while speed must still be 2.5. As that differs from the field's
// default of 1, a template value lost while overriding would show.
TEST_F(LoaderTest, ATemplateInstanceTakesItsOverrides) {
  GameObject* outer = Resources::Instantiate("Prefabs/Outer");
  GameObject* inner = &outer->transform().Find("Inner")->gameObject();
  EXPECT_EQ(inner->GetComponent<LoaderProbe>()->count, 9);
  EXPECT_EQ(inner->GetComponent<LoaderProbe>()->speed, 2.5f) << "the rest comes from the template";
  EXPECT_EQ(inner->transform().Find("Child")->gameObject().GetComponent<LoaderProbe>()->label, "deep");
  EXPECT_EQ(inner->transform().localPosition(), Vec3(5, 0));
  EXPECT_EQ(outer->GetComponent<LoaderProbe>()->target->name, "Leaf");
}

// One row of a fault table. Matching fragments and not the whole message leaves the wording
// between them free to change.
struct Fault {
  const char* resource;
  std::vector<const char*> mentions;
};

TEST_F(LoaderTest, EachDataFaultIsOneMessageNamingFileObjectAndSetting) {
  // The LoopA row expects the message to name LoopB.json, where the circle closes, and then the
  // whole chain back to LoopA. In the NumberTooBig row, 1e400 lies beyond the largest double,
  // about 1.8e308, so the number itself cannot be held.
  const Fault faults[] = {
      {"Prefabs/Syntax", {"Syntax.json", "syntax error at line 1"}},
      {"Prefabs/UnknownComponent", {"UnknownComponent.json", "'U'", "unknown component 'NoSuchThing'"}},
      {"Prefabs/UnknownSetting", {"UnknownSetting.json", "'U/Kid'", "LoaderProbe.sped", "its settings: speed"}},
      {"Prefabs/BadReference", {"BadReference.json", "LoaderProbe.target", "no object at path 'Nobody/Here'"}},
      {"Prefabs/WrongKind", {"WrongKind.json", "LoaderProbe.count", "expected a whole number", "\"three\""}},
      {"Prefabs/BadEnum", {"BadEnum.json", "LoaderProbe.mode", "one of Slow Fast"}},
      {"Prefabs/UnknownKey", {"UnknownKey.json", "'colour'", "unknown key"}},
      {"Prefabs/NotThere", {"no template at resource path 'Prefabs/NotThere'"}},
      {"Prefabs/SelfLoop", {"SelfLoop.json", "includes itself", "Prefabs/SelfLoop -> Prefabs/SelfLoop"}},
      {"Prefabs/LoopA", {"LoopB.json", "'B'", "includes itself", "Prefabs/LoopA -> Prefabs/LoopB -> Prefabs/LoopA"}},
      {"Prefabs/NumberTooBig", {"NumberTooBig.json", "line 2, column 13", "1e400"}},
      {"Prefabs/ScaleTooBig", {"ScaleTooBig.json", "'scale'"}},
  };
  for (const Fault& f : faults) {
    // Counted anew for each row, so a leftover is blamed on the resource that caused it and not on
    // a later one.
    size_t before = World::Instance().AllObjects().size();
    try {
      Resources::Instantiate(f.resource);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << f.resource << " loaded";
    } catch (const DataError& e) {
      std::string msg = e.what();
      for (const char* m : f.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg << "\n  lacks: " << m;
    }
    // Stands after the catch so that it also runs when the load threw, which is the case it is
    // meant for.
    EXPECT_EQ(World::Instance().AllObjects().size(), before) << f.resource << " left half-built objects";
  }
}

// Needs no fixture: the text is passed in directly, and f.json is only the name the message has to
// start with.
TEST(JsonSyntax, AnErrorNamesOnePlaceCountedAsAnEditorDoes) {
  struct Case {
    const char* text;
    const char* place;
  };
  // Columns count from 1. In the first text six characters stand before the x, which gives column
  // 7. The two Japanese characters take three bytes each, so counting bytes would give 12 where
  // counting characters gives 8. The last text has seven characters, and its error lies one past
  // them, at 8.
  const Case cases[] = {
      {"{\"a\": x}", "line 1, column 7:"},
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7:"},  // the parser alone says column 0 here
      {"{\"名前\": x}", "line 1, column 8:"},                   // characters, not bytes (bytes: 12)
      {"{\"a\": 1", "line 1, column 8:"},                        // the end of the text
  };
  for (const Case& c : cases) {
    try {
      Resources::ParseJson(c.text, "f.json");
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const DataError& e) {
      const std::string msg = e.what();
      // Comparing with 0 demands that the message begins with this text; finding it further in
      // would not do.
      EXPECT_EQ(msg.find("f.json: syntax error at " + std::string(c.place)), 0u) << msg;
      // The first and last "column" are at the same position only if the word occurs once, so a
      // second position left in from the parser would fail here.
      EXPECT_EQ(msg.find("column"), msg.rfind("column")) << "one position only: " << msg;
    }
  }
}

// Checks, required settings and run-time state fail like every other data fault: one message
// naming the file, the object and the setting, with the setting's note.
TEST_F(LoaderTest, ChecksRequiredAndReadOnlySettingsFailNamingFileObjectAndSetting) {
  // The override rows name 'O/Inner', so the rules hold for overrides as well as for a template's
  // own values. 1e+39 fits a double but not the float ratio, whose limit is about 3.4e38.
  // 18446744073709551615 is 2^64 - 1, far beyond what the int count can hold.
  const Fault faults[] = {
      {"Prefabs/ReadOnlySetting",
       {"ReadOnlySetting.json", "object 'R/Kid'", "setting 'CheckedProbe.state'", "run-time state",
        "(counted while running)", "data cannot set it"}},
      {"Prefabs/ReadOnlyOverride", {"ReadOnlyOverride.json", "'O/Inner'", "CheckedProbe.state", "run-time state"}},
      {"Prefabs/BelowRange",
       {"BelowRange.json", "object 'B'", "CheckedProbe.speed", "must be at least 0, got -1", "(units per second"}},
      {"Prefabs/BelowRangeOverride", {"BelowRangeOverride.json", "'O/Inner'", "CheckedProbe.speed", "got -2"}},
      {"Prefabs/ZeroRatio", {"ZeroRatio.json", "CheckedProbe.ratio", "above 0, got 0", "(a factor)"}},
      {"Prefabs/NotFinite", {"NotFinite.json", "CheckedProbe.ratio", "out of range", "1e+39"}},
      {"Prefabs/EmptyText", {"EmptyText.json", "CheckedProbe.tag", "must not be empty"}},
      {"Prefabs/MissingRequired", {"MissingRequired.json", "object 'M/Kid'", "CheckedProbe.need", "missing"}},
      {"Prefabs/HugeCount", {"HugeCount.json", "LoaderProbe.count", "out of range", "18446744073709551615"}},
  };
  for (const Fault& f : faults) {
    size_t before = World::Instance().AllObjects().size();
    try {
      Resources::Instantiate(f.resource);
      ADD_FAILURE() << f.resource << " loaded";
    } catch (const DataError& e) {
      std::string msg = e.what();
      for (const char* m : f.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg << "\n  lacks: " << m;
    }
    EXPECT_EQ(World::Instance().AllObjects().size(), before) << f.resource << " left half-built objects";
  }
}

TEST_F(LoaderTest, RunTimeStateIsReadableAndValuesWithinTheirRulesLoad) {
  GameObject* g = Resources::Instantiate("Prefabs/Checked");
  auto* p = g->GetComponent<CheckedProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2);
  EXPECT_FLOAT_EQ(p->ratio, 0.5f);
  const ComponentType* type = ComponentRegistry::Find("CheckedProbe");
  ASSERT_NE(type, nullptr);
  const SettingInfo* state = type->FindSetting("state");
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->readOnly);
  // Moves the field away from its default of 7, so that reading 12 through the setting proves it
  // looks at the live component. Read-only binds data files, not code.
  p->state = 12;
  EXPECT_EQ(state->write(*p), Json(12)) << "what the scenario runner and dump read";
  EXPECT_EQ(state->number(*p), 12.0);
  EXPECT_EQ(type->FindSetting("speed")->note, "units per second, at least 0");
}

TEST_F(LoaderTest, ASceneLoadRequestedInAFrameHappensAtItsEnd) {
  SceneManager::LoadSceneNow("First");
  int loads = 0;
  // Subscribed after First was loaded, so that load is not counted and the total must end at 1.
  SceneManager::sceneLoaded().Subscribe([&](const Scene& s) {
    ++loads;
    EXPECT_EQ(s.name, "Second");
    EXPECT_EQ(s.buildIndex, 1);
  });
  GameObject* keeper = World::Instance().Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->GetComponent<LoaderProbe>()->target->tag, "Marked") << "scene paths start at a root object";
  // Kept across the scene change to show that a handle turns false once its object is gone. The
  // raw keeper pointer gives no such sign and must not be used after the Frame call.
  Handle<GameObject> old = keeper;

  struct Requester : Component {
    void Update() override {
      // Asks by build index from within an object of the scene about to be replaced. Loading on
      // the spot would destroy that object while its own Update is still running.
      SceneManager::LoadScene(1);
      EXPECT_EQ(SceneManager::GetActiveScene().name, "First") << "not before the frame ends";
    }
  };
  keeper->AddComponent<Requester>();
  World::Instance().Frame(1.0f / 60);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  EXPECT_NE(World::Instance().Find("FromTemplate"), nullptr);
}

// A scene-loaded listener that throws is logged like a hook; the scene is loaded all the same and
// the next frame runs.
TEST_F(LoaderTest, AThrowingSceneLoadedListenerLeavesTheLoadDone) {
  // Has to exist before the load, because the line it looks for is logged during it.
  LogCapture log;
  SceneManager::sceneLoaded().Subscribe([](const Scene&) { throw std::runtime_error("menu not ready"); });
  SceneManager::LoadSceneNow("First");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  EXPECT_NE(World::Instance().Find("Keeper"), nullptr);
  EXPECT_TRUE(log.Contains("the scene-loaded notification of 'First' stopped by an exception: menu not ready"));
  // No check follows because none is needed: an exception leaving Frame would fail the test by
  // itself.
  World::Instance().Frame(1.0f / 60);
}

TEST_F(LoaderTest, AMissingSceneIsRefusedAndABrokenOneNamesItsFault) {
  SceneManager::LoadSceneNow("First");
  LogCapture log;
  // An unknown name does not throw. It must leave a line in the log and the active scene as it
  // was, even after the frame at whose end a load would happen.
  SceneManager::LoadScene("Nowhere");
  World::Instance().Frame(1.0f / 60);
  EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  try {
    // Unlike the unknown name, a fault inside a scene file arrives as a DataError, straight from
    // this call and without a frame in between.
    SceneManager::CheckScene("Broken");
    ADD_FAILURE() << "the broken scene loaded";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.json: object 'A': setting 'LoaderProbe.target'"), std::string::npos)
        << e.what();
  }
  EXPECT_NE(World::Instance().Find("Keeper"), nullptr) << "a check leaves the running scene alone";
}

}  // namespace
