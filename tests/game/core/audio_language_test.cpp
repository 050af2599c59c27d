// The audio manager and the localization on the real frame loop: volumes from the profile,
// throw-away effect players, audio off and on, relaunch; the system language, the text and image
// switches and the one manager that survives scene loads.
#include <gtest/gtest.h>

#include "tests/support/wav_writer.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/language_image_component.h"
#include "core/language_manager.h"
#include "core/language_text_component.h"
#include "core/system_language.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace deckhand;
using engine::AudioOutput;
using engine::AudioPlay;
using engine::GameObject;
using engine::World;
namespace fs = std::filesystem;

namespace {

// Steps a real World in frames of 1/60 s and checks what the audio manager and the language
// components leave in the play list, the stored values and the log. The fixture builds a temporary
// assets directory with generated tones and a manager template; its helpers instantiate that
// template, run frames and filter the recorded plays by clip. Managers, output, preferences and
// the current language are process-wide, so the fixture resets the engine around each test, and
// loops that need a fresh manager reset it themselves. Locale cases swap environment variables
// through a guard object that lives for one case.
constexpr float kFrame = 1.0f / 60.0f;

using testsupport::WriteTone;

// The parent directories are made first because an ofstream does not create them. The stream is a
// temporary, so the text is flushed and the file closed before the function returns.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The manager as the start scene holds it: music source on the object, one pre-placed effect.
constexpr const char* kManagerTemplate = R"({
  "name": "BKMusic",
  "components": [
    { "type": "AudioSource", "loop": true, "playOnAwake": false },
    { "type": "BKMusic", "bgmSource": ".", "BtnSources": ["Btn0"] }
  ],
  "children": [
    { "name": "Btn0", "components": [ { "type": "AudioSource", "clip": "Sounds/Button", "playOnAwake": false } ] }
  ]
})";

class GameCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the current assets directory is remembered, so TearDown puts back the
    // directory that was in force after a reset.
    engine::ResetForTests();
    previousAssets_ = engine::Resources::AssetsDir();
    // The process id keeps test processes running side by side out of each other's files. The
    // directory is emptied first, in case an earlier process with the same id left one behind.
    assets_ = fs::temp_directory_path() / ("deckhand-core-audio-" + std::to_string(::getpid()));
    fs::remove_all(assets_);
    // The lengths matter: the 0.1 s button ends well within the default 1 s life of an effect
    // player, while the 3 s clip outlasts it and has to be cut off.
    WriteTone(assets_ / "sounds" / "BGM.wav", 2.0f);
    WriteTone(assets_ / "sounds" / "Button.wav", 0.1f);
    WriteTone(assets_ / "sounds" / "Long.wav", 3.0f);
    WriteFile(assets_ / "objects" / "BKMusic.json", kManagerTemplate);
    engine::Resources::SetAssetsDir(assets_);
  }
  void TearDown() override {
    // The reset runs while the temporary assets are still in place; only then is the old directory
    // restored and the temporary one deleted.
    engine::ResetForTests();
    engine::Resources::SetAssetsDir(previousAssets_);
    fs::remove_all(assets_);
  }
  // Runs n frames of simulated time without waiting, so Frames(60) is one second and Frames(6) a
  // tenth.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Instance().Frame(kFrame);
  }
  static BKMusic* MakeManager() { return engine::Resources::Instantiate<BKMusic>("Objects/BKMusic"); }
  // Gives the plays of one clip in the order they started. Ended plays stay in the list, so the
  // size counts starts, not sounding voices; use AudioPlay::playing() or VoiceCount() for those.
  // The pointers lead into the output's own records, so fetch them again after starting something
  // new.
  static std::vector<const AudioPlay*> PlaysOf(const std::string& clip) {
    std::vector<const AudioPlay*> out;
    for (const AudioPlay& p : AudioOutput::Plays()) {
      if (p.clip == clip) out.push_back(&p);
    }
    return out;
  }
  // Reads the preferences directly and not through BrawnManager, so a match proves that the value
  // was written to the store.
  static float Stored(const char* key) { return engine::Prefs::Instance().GetFloat(key); }
  static size_t TempPlayers() { return World::Instance().FindGameObjectsWithTag("TempSounds").size(); }

  fs::path assets_;
  fs::path previousAssets_;
};

// ---------------------------------------------------------------- audio manager

TEST_F(GameCoreTest, CreationStartsAtFullVolumeAndTheManagerOutlivesSceneLoads) {
  // Both values are set to something other than 1 first, so the 1.0 read below can only come from
  // the creation of the manager.
  engine::Prefs::Instance().SetFloat("GameMusicValue", 0.3f);
  engine::Prefs::Instance().SetFloat("GameSoundValue", 0.0f);
  BKMusic* music = MakeManager();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(BKMusic::Instance(), music);
  EXPECT_EQ(Stored("GameMusicValue"), 1.0f);
  EXPECT_EQ(Stored("GameSoundValue"), 1.0f);

  music->PlayMusic("Sounds/BGM");
  World::Instance().UnloadSceneObjects();
  Frames(1);
  EXPECT_EQ(BKMusic::Instance(), music);
  EXPECT_TRUE(music->bgmSource->isPlaying()) << "the music goes on across the load";
}

// Coming back to the start scene brings a second manager: it removes itself, the first one keeps
// its place, and the start scene's tune plays on one source only.
TEST_F(GameCoreTest, ASecondStartSceneKeepsTheFirstManagerAndPlaysTheMusicOnce) {
  // StartScene is not among the generated files, so this test runs on the real assets. TearDown
  // still restores the directory saved in SetUp.
  engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
  engine::SceneManager::LoadScene("StartScene");
  // LoadScene is given frames to take effect, unlike LoadSceneNow, whose result is read straight
  // after the call further down.
  Frames(2);
  BKMusic* first = BKMusic::Instance();
  ASSERT_NE(first, nullptr);
  engine::SceneManager::LoadScene("StartScene");
  Frames(2);
  EXPECT_EQ(BKMusic::Instance(), first);
  EXPECT_EQ(World::Instance().FindObjectsOfType<BKMusic>(true).size(), 1u);
  auto plays = PlaysOf("Sounds/BGM");
  ASSERT_EQ(plays.size(), 2u) << "the second start scene restarts the tune";
  EXPECT_FALSE(plays[0]->playing());
  EXPECT_TRUE(plays[1]->playing());
  EXPECT_EQ(plays[1]->object, "BKMusic");
}

TEST_F(GameCoreTest, PlayMusicUsesTheStoredVolumeLogsTheClipAndRestarts) {
  BKMusic* music = MakeManager();
  // This has to follow MakeManager, because creating the manager writes 1 to both volumes and
  // would overwrite a 0.5 set earlier.
  BrawnManager::Instance().SetMusicValue(0.5f);
  engine::LogCapture capture;
  music->PlayMusic("Sounds/BGM");
  EXPECT_TRUE(capture.Contains("播放音乐BGM (AudioClip)"));
  auto plays = PlaysOf("Sounds/BGM");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FLOAT_EQ(plays[0]->effectiveVolume, 0.5f);
  EXPECT_TRUE(plays[0]->loop) << "the template's loop flag";
  EXPECT_EQ(plays[0]->object, "BKMusic");

  // Half a second into the 2 s tune, a mere resume would show an offset above 0, so the check for
  // 0 below proves a restart.
  Frames(30);
  music->PlayMusic("Sounds/BGM");
  plays = PlaysOf("Sounds/BGM");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_FALSE(plays[0]->playing());
  EXPECT_EQ(plays[1]->offset, 0) << "from the start again";
  // Both plays came from the one music source, so the second replaces the first and does not mix
  // with it.
  EXPECT_EQ(AudioOutput::VoiceCount(), 1u);

  music->StopMusic();
  EXPECT_FALSE(music->bgmSource->isPlaying());
  // Stopping also mutes the source and sets its volume to 0, so a later PlayMusic has to undo both
  // to be heard.
  EXPECT_TRUE(music->bgmSource->mute);
  EXPECT_EQ(music->bgmSource->volume, 0);

  // The earlier plays logged the same prefix. Without clearing, the Contains check would pass on
  // an old line and the count of one would fail.
  capture.Clear();
  music->PlayMusic("Sounds/NoSuchTune");
  EXPECT_FALSE(music->bgmSource->isPlaying());
  EXPECT_TRUE(capture.Contains("播放音乐"));
  EXPECT_EQ(capture.Lines().size(), 1u) << "a missing clip says nothing more";
}

TEST_F(GameCoreTest, StopSoundsSilencesAtOnceAndOpenSoundsBringsItBack) {
  BKMusic* music = MakeManager();
  music->PlayMusic("Sounds/BGM");
  music->PlaySound("Sounds/Long");
  // After 0.1 s both the tune and the long effect are still sounding, so StopSounds has something
  // to silence.
  Frames(6);
  music->StopSounds();
  EXPECT_EQ(PlaysOf("Sounds/BGM")[0]->currentVolume, 0) << "the playing music is silent at once";
  // The tune is turned down and not stopped. That is why OpenSounds can bring back the same play,
  // still the first in the list, without starting it again.
  EXPECT_TRUE(music->bgmSource->isPlaying());
  EXPECT_EQ(Stored("GameMusicValue"), 0);
  EXPECT_EQ(Stored("GameSoundValue"), 0);
  // The removal of the effect players is checked after a frame, while the music volume above is
  // checked before one, since that has to change at once.
  Frames(1);
  EXPECT_EQ(TempPlayers(), 0u) << "effects still playing are removed";
  EXPECT_FALSE(PlaysOf("Sounds/Long")[0]->playing());

  music->PlaySound("Sounds/Button");
  // With audio off an effect is still started and recorded, only at volume 0. Code that counts
  // plays must not take a record for something heard.
  const AudioPlay* silent = PlaysOf("Sounds/Button").back();
  EXPECT_EQ(silent->volume, 0);
  EXPECT_EQ(silent->effectiveVolume, 0);

  music->OpenSounds();
  EXPECT_EQ(AudioOutput::Volume(), 1);
  EXPECT_EQ(Stored("GameMusicValue"), 1);
  EXPECT_EQ(Stored("GameSoundValue"), 1);
  EXPECT_EQ(PlaysOf("Sounds/BGM")[0]->currentVolume, 1) << "the music is heard again at full volume";
  music->PlaySound("Sounds/Button");
  EXPECT_EQ(PlaysOf("Sounds/Button").back()->effectiveVolume, 1);
}

TEST_F(GameCoreTest, AnEffectIsCutOffWhenItsPlayerGoes) {
  struct Case {
    std::optional<float> desTime;
    double heard;     // seconds of the 3 s clip that are played
    int playerFrames; // frames until the player is gone
  };
  // The heard time is the shorter of the player's life and the clip. No argument means 1 s, so 60
  // frames; 0.5 s is gone after 30 frames; with 5.0 the clip ends by itself at 3 s, while its
  // player stays for all 300 frames.
  for (Case c : {Case{std::nullopt, 1.0, 60}, Case{0.5f, 0.5, 30}, Case{2.5f, 2.5, 150}, Case{5.0f, 3.0, 300}}) {
    SCOPED_TRACE(c.desTime ? *c.desTime : 1.0f);
    World::Reset();
    // Both resets are needed. With an old instance still registered, the new manager would remove
    // itself, and the at(0) below counts on a play list that starts empty for each case.
    BKMusic::Reset();
    BKMusic* music = MakeManager();
    if (c.desTime) music->PlaySound("Sounds/Long", *c.desTime);
    else music->PlaySound("Sounds/Long");
    // Stopping one frame short and then running the last one pins the removal to an exact frame:
    // for 0.5 s the player is there after 29 frames and gone after 30.
    Frames(c.playerFrames - 1);
    EXPECT_EQ(TempPlayers(), 1u);
    Frames(1);
    EXPECT_EQ(TempPlayers(), 0u);
    const AudioPlay* p = PlaysOf("Sounds/Long").at(0);
    ASSERT_TRUE(p->endTime);
    // The tolerance of 1 ms is far below the 16.7 ms of a frame, so a cut that came a frame early
    // or late would fail.
    EXPECT_NEAR(*p->endTime - p->startTime, c.heard, 1e-3);
  }
}

TEST_F(GameCoreTest, WhilePausedAnEffectPlaysToItsEndAndItsPlayerWaitsForTime) {
  BKMusic* music = MakeManager();
  // The player's life is counted in scaled time and the sound runs on real time, so a scale of 0
  // holds back only the removal.
  engine::Time::SetTimeScale(0);
  music->PlaySound("Sounds/Long");
  // 240 frames are 4 s, longer than the 3 s clip, so the clip has run out while the player is
  // still waiting.
  Frames(240);
  const AudioPlay* p = PlaysOf("Sounds/Long").at(0);
  ASSERT_TRUE(p->endTime);
  EXPECT_NEAR(*p->endTime - p->startTime, 3.0, 1e-3) << "not cut off at 1 s of real time";
  EXPECT_EQ(TempPlayers(), 1u);
  engine::Time::SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(TempPlayers(), 0u);
}

TEST_F(GameCoreTest, TwoPressesInOneFrameOverlap) {
  BKMusic* music = MakeManager();
  // No frame runs between the two calls, so both plays get the same start time. Each has its own
  // player object, which is why the second does not cut off the first.
  music->PlaySound("Sounds/Button");
  music->PlaySound("Sounds/Button");
  auto plays = PlaysOf("Sounds/Button");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0]->playing());
  EXPECT_TRUE(plays[1]->playing());
  EXPECT_EQ(plays[0]->startTime, plays[1]->startTime);
  EXPECT_EQ(TempPlayers(), 2u);
  for (GameObject* g : World::Instance().FindGameObjectsWithTag("TempSounds")) EXPECT_EQ(g->name, "SoundTempObj");
}

TEST_F(GameCoreTest, PrePlacedEffectsReplayByIndexAndAnIndexOutsideIsRefused) {
  BKMusic* music = MakeManager();
  BrawnManager::Instance().SetSoundValue(0.25f);
  engine::AudioSource* btn = music->BtnSources[0].Get();
  // Mute and loop are set the wrong way round on purpose, to show that PlaySound clears both
  // before playing.
  btn->mute = true;
  btn->loop = true;
  // The literal 0 is an int and so picks the overload that takes an index, not the one that takes
  // a clip path.
  music->PlaySound(0);
  EXPECT_TRUE(btn->isPlaying());
  EXPECT_FALSE(btn->mute);
  EXPECT_FALSE(btn->loop);
  EXPECT_FLOAT_EQ(PlaysOf("Sounds/Button").back()->effectiveVolume, 0.25f);
  // Three frames are 0.05 s, half of the button clip, so the second call meets a source that is
  // still playing. One voice and offset 0 show that it restarts there and does not overlap like
  // the temporary players.
  Frames(3);
  music->PlaySound(0);
  EXPECT_EQ(PlaysOf("Sounds/Button").size(), 2u);
  EXPECT_EQ(PlaysOf("Sounds/Button").back()->offset, 0);
  EXPECT_EQ(AudioOutput::VoiceCount(), 1u);

  // The template places one effect, so 1 is the first index past the end; -1 and 1000 cover below
  // and far above. Each must log one warning and start nothing.
  for (int bad : {1, -1, 1000}) {
    engine::LogCapture capture;
    music->PlaySound(bad);
    ASSERT_EQ(capture.Lines().size(), 1u) << bad;
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(PlaysOf("Sounds/Button").size(), 2u) << bad;
  }
}

TEST_F(GameCoreTest, RelaunchAfterSwitchingAudioOffStartsWithAudioOn) {
  MakeManager()->StopSounds();
  ASSERT_EQ(Stored("GameSoundValue"), 0);
  // A new run: the process state goes, the stored profile stays.
  World::Reset();
  // The preferences are left alone on purpose: the stored zeros have to survive into the new run,
  // or the test could not show that creation overrides them.
  BrawnManager::Reset();
  BKMusic::Reset();
  // Instance() does not create a manager by itself; it stays null until the template is
  // instantiated.
  EXPECT_EQ(BKMusic::Instance(), nullptr);
  BKMusic* music = MakeManager();
  EXPECT_EQ(Stored("GameMusicValue"), 1);
  EXPECT_EQ(Stored("GameSoundValue"), 1);
  music->PlayMusic("Sounds/BGM");
  music->PlaySound("Sounds/Button");
  EXPECT_EQ(PlaysOf("Sounds/BGM").back()->effectiveVolume, 1);
  EXPECT_EQ(PlaysOf("Sounds/Button").back()->effectiveVolume, 1);
}

// ---------------------------------------------------------------- system language

TEST(SystemLanguageTest, ChineseLocalesGiveChineseAndEverythingElseEnglish) {
  struct Case {
    const char* locale;
    Language expected;
  };
  // Only the language part decides, whatever its case and whatever region, script, encoding or
  // modifier follows. zu_ZA makes sure that a shared first letter is not enough, and the empty
  // string falls to English.
  const Case cases[] = {
      {"zh", Language::Chinese},          {"zh_CN", Language::Chinese},
      {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW.UTF-8", Language::Chinese},
      {"zh_HK", Language::Chinese},       {"zh-Hans", Language::Chinese},
      {"zh-Hant", Language::Chinese},     {"zh-Hant-TW", Language::Chinese},
      {"zh_SG.GB2312@x", Language::Chinese}, {"ZH_cn", Language::Chinese},
      {"ja_JP", Language::English},       {"ja_JP.UTF-8", Language::English},
      {"C", Language::English},           {"C.UTF-8", Language::English},
      {"POSIX", Language::English},       {"en_US.UTF-8", Language::English},
      {"zu_ZA", Language::English},       {"", Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.expected) << c.locale;
}

// Sets the locale variables for one case (LANGUAGE is what SDL reads after them on Linux) and
// puts the old ones back.
class LocaleEnv {
 public:
  // All old values are saved before the first one is changed. A null argument unsets its variable,
  // while an empty string leaves it set but empty, and the detection cases need both.
  LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang, const char* language = nullptr) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // The value is copied into a string because the pointer from getenv may no longer be valid
      // after setenv. An unset variable is kept as nullopt, so the destructor unsets it again and
      // does not leave it empty.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
    Set("LANGUAGE", language);
  }
  ~LocaleEnv() {
    for (size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // The position in this array ties a name to its entry in saved_; constructor and destructor both
  // walk it in this order.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(SystemLanguageTest, TheFirstSetVariableDecides) {
  struct Case {
    const char *lcAll, *lcMessages, *lang, *language;
    Language expected;
  };
  // An empty variable counts as not set, so row two goes on to LC_MESSAGES. In row four LANG holds
  // C, which is a real value: it decides for English, and the Chinese LANGUAGE is not asked.
  const Case cases[] = {
      {"ja_JP.UTF-8", nullptr, "zh_CN.UTF-8", nullptr, Language::English},
      {"", "zh_TW.UTF-8", "en_US.UTF-8", nullptr, Language::Chinese},
      {nullptr, nullptr, "zh_HK.UTF-8", nullptr, Language::Chinese},
      {nullptr, "", "C", "zh_CN", Language::English},
      // None of the three: the platform's preferred locales decide.
      {nullptr, nullptr, nullptr, "zh_TW:en", Language::Chinese},
      {nullptr, nullptr, nullptr, "ja:en", Language::English},
      {nullptr, nullptr, nullptr, nullptr, Language::English},
  };
  for (const Case& c : cases) {
    // The guard is destroyed at the end of each round, so no case sees the variables of the one
    // before.
    LocaleEnv env(c.lcAll, c.lcMessages, c.lang, c.language);
    EXPECT_EQ(SystemLanguage::Detect(), c.expected) << SystemLanguage::CurrentLocale();
  }
}

// ---------------------------------------------------------------- localization

GameObject* MakeText(const std::string& name, const std::string& chinese, const std::string& english) {
  // The object is active when the component is added and its strings are still empty, so the
  // strings filled in afterwards are applied by the explicit ChangLanguage call.
  GameObject* g = World::Instance().CreateGameObject(name);
  g->AddComponent<engine::Text>();
  auto* l = g->AddComponent<LanguageTextComponent>();
  l->ChineseText = chinese;
  l->EnglishText = english;
  l->ChangLanguage(LanguageManager::mLanguage);
  return g;
}

std::string Shown(GameObject* g) { return g->GetComponent<engine::Text>()->text; }

TEST_F(GameCoreTest, TheManagerTakesTheSystemLanguageUnlessTheProgramOverridesIt) {
  struct Case {
    const char* lang;
    const char* override;
    Language expected;
  };
  for (Case c : {Case{"zh_TW.UTF-8", "", Language::Chinese}, Case{"ja_JP.UTF-8", "", Language::English},
                 Case{"zh_CN.UTF-8", "en", Language::English}, Case{"en_US.UTF-8", "zh", Language::Chinese}}) {
    SCOPED_TRACE(std::string(c.lang) + " / " + c.override);
    World::Reset();
    LanguageManager::Reset();
    // The three variables not named here are unset, so LANG alone stands for the system language.
    LocaleEnv env(nullptr, nullptr, c.lang);
    // The override has to be in place before the manager is added, because that is when the
    // language is chosen. An empty override is accepted and means that the system decides.
    ASSERT_TRUE(LanguageManager::SetOverride(c.override));
    World::Instance().CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    EXPECT_TRUE(LanguageManager::isLoad);
    EXPECT_EQ(LanguageManager::mLanguage, c.expected);
  }
  engine::LogCapture capture;
  EXPECT_FALSE(LanguageManager::SetOverride("fr"));
  EXPECT_TRUE(capture.Contains("fr"));
}

TEST_F(GameCoreTest, ShortChineseCaptionsAreWidenedOnEnable) {
  LanguageManager::mLanguage = Language::Chinese;
  struct Case {
    const char* chinese;
    const char* shown;
  };
  // A caption is replaced only when it matches as a whole: 游戏 stays although it contains 戏, and
  // 加载中 is not widened a second time.
  const Case cases[] = {{"对", "确定"},     {"不", "取消"},     {"加载", "加载中"},  {"戏", "开始"},
                        {"附件", "配件"},   {"范围", "开始射击"}, {"加载中", "加载中"}, {"游戏", "游戏"}};
  for (const Case& c : cases) {
    GameObject* g = World::Instance().CreateGameObject("T");
    g->AddComponent<engine::Text>();
    // The object is inactive while it is filled in, so its strings are there when SetActive(true)
    // enables the component, the moment at which captions are widened.
    g->SetActive(false);
    auto* l = g->AddComponent<LanguageTextComponent>();
    l->ChineseText = c.chinese;
    l->EnglishText = "Loading";
    g->SetActive(true);
    EXPECT_EQ(Shown(g), c.shown) << c.chinese;
    l->ChangLanguage(Language::English);
    EXPECT_EQ(Shown(g), "Loading");
  }
}

TEST_F(GameCoreTest, BackslashNAndStarBreakTheLine) {
  struct Case {
    const char* english;
    const char* shown;
  };
  // A star and the two characters backslash and n each become one line break, so two stars give
  // two. A backslash with no n after it is kept.
  const Case cases[] = {{"Watch a video*for coins", "Watch a video\nfor coins"},
                        {"Watch a video\\nfor coins", "Watch a video\nfor coins"},
                        {"a*b\\nc", "a\nb\nc"},
                        {"no break\\", "no break\\"},
                        {"**", "\n\n"}};
  for (const Case& c : cases) {
    GameObject* g = MakeText("T", "中文", c.english);
    EXPECT_EQ(Shown(g), c.shown) << c.english;
  }
  GameObject* g = MakeText("T", "看视频*领金币", "x");
  g->GetComponent<LanguageTextComponent>()->ChangLanguage(Language::Chinese);
  EXPECT_EQ(Shown(g), "看视频\n领金币");
}

TEST_F(GameCoreTest, ChangLangugeSwitchesImagesAndTextsActiveOrNot) {
  // Makes a sprite on a blank 2 by 2 surface. Only the name matters, since the checks compare
  // names and not pixels.
  auto picture = [](const char* name) {
    engine::Sprite s;
    s.picture = std::make_shared<engine::Picture>(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32), name);
    return s;
  };
  GameObject* img = World::Instance().CreateGameObject("Img");
  img->AddComponent<engine::Image>();
  auto* li = img->AddComponent<LanguageImageComponent>();
  li->ChineseSprite = picture("title_cn");
  li->EnglishSprite = picture("title_en");
  GameObject* hidden = MakeText("Hidden", "开始", "Start");
  hidden->SetActive(false);
  // This object has no Text and is made before the Shown one, so the switch has to get past it.
  GameObject* bare = World::Instance().CreateGameObject("NoText");
  bare->AddComponent<LanguageTextComponent>()->ChineseText = "没有";
  GameObject* shown = MakeText("Shown", "设置", "Settings");

  auto* manager = World::Instance().CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
  engine::LogCapture capture;
  // Set after the manager was added, because adding it chooses the language and would overwrite
  // this value.
  LanguageManager::mLanguage = Language::Chinese;
  manager->ChangLanguge();
  EXPECT_TRUE(capture.Contains("=======================Chinese"));
  EXPECT_EQ(img->GetComponent<engine::Image>()->sprite.name(), "title_cn");
  EXPECT_EQ(Shown(hidden), "开始");
  EXPECT_EQ(Shown(shown), "设置") << "an element without a Text does not stop the others";
  // Counted before the second switch, so the single line belongs to one pass over the elements.
  EXPECT_EQ(capture.Count("has no Text"), 1);

  LanguageManager::mLanguage = Language::English;
  manager->ChangLanguge();
  EXPECT_TRUE(capture.Contains("=======================English"));
  EXPECT_EQ(img->GetComponent<engine::Image>()->sprite.name(), "title_en");
  EXPECT_EQ(Shown(hidden), "Start");
}

TEST_F(GameCoreTest, OneManagerLivesAcrossScenesAndEachNewSceneSwitches) {
  // The text comes before the manager, so it is enabled while the language is still unknown.
  WriteFile(assets_ / "scenes" / "build.json", R"(["Start", "Next"])");
  WriteFile(assets_ / "scenes" / "Start.json", R"({ "objects": [
      { "name": "Title", "components": [ { "type": "Text" },
          { "type": "LanguageTextComponent", "ChineseText": "钓鱼", "EnglishText": "Fishing" } ] },
      { "name": "LanguageManager", "components": [ { "type": "LanguageManager", "initLanguage": "English" } ] } ] })");
  WriteFile(assets_ / "scenes" / "Next.json", R"({ "objects": [
      { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] },
      { "name": "Later", "active": false, "components": [ { "type": "Text" },
          { "type": "LanguageTextComponent", "ChineseText": "加载", "EnglishText": "Loading" } ] } ] })");
  // The override also beats the initLanguage of English written in the Start scene, as the check
  // for Chinese after the load shows.
  LanguageManager::SetOverride("zh");
  engine::LogCapture capture;
  engine::SceneManager::LoadSceneNow("Start");
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
  EXPECT_EQ(Shown(World::Instance().Find("Title")), "钓鱼");

  // Both scenes bring their own manager, so each load has a duplicate to get rid of. The round
  // ends on Next because Later, looked up below, exists only there.
  for (const char* scene : {"Next", "Start", "Next"}) {
    SCOPED_TRACE(scene);
    capture.Clear();
    engine::SceneManager::LoadSceneNow(scene);
    Frames(1);
    EXPECT_EQ(World::Instance().FindObjectsOfType<LanguageManager>(true).size(), 1u);
    EXPECT_EQ(capture.Count("=======================Chinese"), 1) << "one manager, one switch";
  }
  GameObject* later = World::Instance().FindIncludingInactive("Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(Shown(later), "加载") << "never enabled: the switch shows the variant as written";
}

}  // namespace
