// Audio: clips by resource path, sources on the real frame loop, the global output volume, the
// play record, and the SDL_mixer backend on SDL's dummy and disk drivers.
#include <gtest/gtest.h>

#include "tests/support/wav_writer.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The tests count time in these frames: 30 make half a second, 60 a whole one.
constexpr float kFrame = 1.0f / 60.0f;

using testsupport::WriteTone;

// Gives each test an empty world, no sound device and a private assets folder holding a 0.5 s and
// a 3 s tone. Tests that need a device install it themselves, and TearDown takes it away again.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    AudioOutput::SetBackend(nullptr);
    // Clips are cached by resource path, so one left from an earlier test could otherwise answer
    // for a file in this test's folder.
    AudioClip::ClearCache();
    previousAssets_ = Resources::AssetsDir();
    // The process id keeps test programs running side by side out of each other's files; the
    // removal below clears what an earlier run with the same id may have left.
    assets_ = fs::temp_directory_path() / ("deckhand-audio-" + std::to_string(::getpid()));
    fs::remove_all(assets_);
    WriteTone(assets_ / "sounds" / "Beep.wav", 0.5f);
    WriteTone(assets_ / "sounds" / "Long.wav", 3.0f);
    Resources::SetAssetsDir(assets_);
  }
  void TearDown() override {
    // The world goes first, so the sources are gone before the backend they play on is replaced.
    World::Reset();
    AudioOutput::SetBackend(nullptr);
    Resources::SetAssetsDir(previousAssets_);
    AudioClip::ClearCache();
    fs::remove_all(assets_);
  }
  // Steps the world without waiting, so seconds of playback pass in an instant and the timings are
  // repeatable.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Instance().Frame(kFrame);
  }
  // The source is returned silent, and its clip is empty when the path names no file. The world
  // owns the object, so the pointer is dead after World::Reset.
  static AudioSource* Source(const std::string& name, const std::string& clip) {
    GameObject* g = World::Instance().CreateGameObject(name);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clip);
    return s;
  }
  // Needs at least one recorded play, since back() on an empty record is undefined.
  static const AudioPlay& LastPlay() { return AudioOutput::Plays().back(); }

  fs::path assets_;
  fs::path previousAssets_;
};

TEST_F(AudioTest, ClipsLoadByResourcePathWithTheirLength) {
  struct Case {
    const char* resource;
    float length;
  };
  for (Case c : {Case{"Sounds/Beep", 0.5f}, Case{"Sounds/Long", 3.0f}}) {
    AudioClip clip = AudioClip::Load(c.resource);
    ASSERT_TRUE(clip) << c.resource;
    EXPECT_NEAR(clip.length(), c.length, 1e-4) << c.resource;
    EXPECT_EQ(clip.resource(), c.resource);
    EXPECT_EQ(AudioClip::Load(c.resource), clip) << "cached: the same samples";
  }
  EXPECT_EQ(AudioClip::Load("Sounds/Long").ToString(), "Long (AudioClip)");
}

TEST_F(AudioTest, TheGamesOwnSoundsAreAllThere) {
  // Goes back to the assets folder in force before SetUp, because the temporary one holds only the
  // two tones.
  Resources::SetAssetsDir(previousAssets_);
  for (const char* name : {"BGM", "Button", "Win", "Lost", "Hit", "Eat", "FDBtn"}) {
    AudioClip clip = AudioClip::Load(std::string("Sounds/") + name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip.length(), 0.05f) << name;
  }
}

// A missing file is no error when loaded from code: the clip is empty, Play does nothing and no
// line is logged. A missing clip named in a data file is treated more strictly, as a later test
// shows.
TEST_F(AudioTest, MissingClipIsEmptyPlaysNothingAndSaysNothing) {
  LogCapture capture;
  AudioSource* s = Source("S", "Sounds/NotThere");
  EXPECT_FALSE(s->clip);
  EXPECT_EQ(s->clip.ToString(), "");
  s->Play();
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(AudioOutput::Plays().empty());
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(AudioTest, UndecodableFileIsOneErrorThenAnEmptyClip) {
  {
    std::ofstream bad(assets_ / "sounds" / "Broken.wav", std::ios::binary);
    // Begins like a WAV file but has no usable chunks, so the file is found and the decoder is
    // what fails.
    bad << "RIFF....WAVEnot really";
  }
  LogCapture capture;
  EXPECT_FALSE(AudioClip::Load("Sounds/Broken"));
  // The second load must add no line: the failure is remembered, and a sound asked for again and
  // again does not flood the log.
  EXPECT_FALSE(AudioClip::Load("Sounds/Broken"));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains("Sounds/Broken"));
}

TEST_F(AudioTest, APlayIsRecordedWithItsVolumesAndEndsWithItsClip) {
  // Moves the clock off zero, so the start time compared below is a real reading and not a
  // default.
  Frames(3);
  AudioOutput::SetVolume(0.5f);
  AudioSource* s = Source("Speaker", "Sounds/Beep");
  s->volume = 0.8f;
  double start = Time::realtimeSinceStartup();
  s->Play();
  ASSERT_EQ(AudioOutput::Plays().size(), 1u);
  const AudioPlay& p = LastPlay();
  EXPECT_EQ(p.clip, "Sounds/Beep");
  EXPECT_EQ(p.object, "Speaker");
  EXPECT_FLOAT_EQ(p.volume, 0.8f);
  // The source's 0.8 times the global 0.5.
  EXPECT_FLOAT_EQ(p.effectiveVolume, 0.4f);
  EXPECT_FALSE(p.loop);
  EXPECT_DOUBLE_EQ(p.startTime, start);
  EXPECT_TRUE(p.playing());

  // 29 frames are 0.483 s, just short of the clip's 0.5 s; the single frame after them reaches the
  // end.
  Frames(29);  // 0.48 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29 * kFrame, 1e-4);
  Frames(1);
  EXPECT_FALSE(s->isPlaying()) << "a 0.5 s clip is over after 0.5 s";
  ASSERT_TRUE(LastPlay().endTime);
  EXPECT_NEAR(*LastPlay().endTime - start, 0.5, 1e-4);
  // A source that ran out is rewound, and its voice is released.
  EXPECT_EQ(s->time(), 0);
  EXPECT_EQ(AudioOutput::VoiceCount(), 0u);
}

TEST_F(AudioTest, LoopingClipGoesOnAndWrapsItsPosition) {
  AudioSource* s = Source("S", "Sounds/Beep");
  s->loop = true;
  s->Play();
  Frames(45);  // 0.75 s
  EXPECT_TRUE(s->isPlaying());
  // 0.75 s into a 0.5 s loop is one full round and 0.25 s of the next.
  EXPECT_NEAR(s->time(), 0.25f, 1e-3);
  EXPECT_TRUE(LastPlay().playing());
}

// The global volume multiplies each source's own and never overwrites it, which is why the music
// returns to 0.5 and the effect to 1 once the volume is back at 1. In the record, effectiveVolume
// is checked as the level at the start, currentVolume as the level now.
TEST_F(AudioTest, GlobalVolumeReachesWhatAlreadyPlaysAtOnce) {
  AudioSource* music = Source("Music", "Sounds/Long");
  music->volume = 0.5f;
  music->Play();
  AudioOutput::SetVolume(0);
  EXPECT_EQ(AudioOutput::EffectiveVolume(*music), 0);
  EXPECT_EQ(AudioOutput::Plays()[0].currentVolume, 0) << "no frame needed";
  EXPECT_TRUE(music->isPlaying()) << "silenced, not stopped";

  AudioSource* effect = Source("Effect", "Sounds/Beep");
  effect->Play();
  EXPECT_EQ(LastPlay().effectiveVolume, 0) << "new sounds start silent";

  AudioOutput::SetVolume(1);
  EXPECT_FLOAT_EQ(AudioOutput::Plays()[0].currentVolume, 0.5f);
  EXPECT_FLOAT_EQ(AudioOutput::Plays()[1].currentVolume, 1.0f);

  AudioOutput::SetVolume(7);
  EXPECT_EQ(AudioOutput::Volume(), 1) << "clamped";
}

// volume and mute are plain fields, so a direct write is picked up when the frame runs, while
// SetMute reaches the voice without one. Muting leaves volume alone: 0.25 is heard again
// afterwards.
TEST_F(AudioTest, VolumeAndMuteWrittenDirectlyAreHeardByTheEndOfTheFrame) {
  AudioSource* s = Source("S", "Sounds/Long");
  s->Play();
  s->volume = 0.25f;
  Frames(1);
  EXPECT_FLOAT_EQ(LastPlay().currentVolume, 0.25f);
  s->mute = true;
  Frames(1);
  EXPECT_EQ(LastPlay().currentVolume, 0);
  s->SetMute(false);
  EXPECT_FLOAT_EQ(LastPlay().currentVolume, 0.25f) << "the setter applies at once";
}

// Follows one 3 s source through its whole life. A pause closes the current play but keeps the
// position, and going on is recorded with the offset it resumed from, so the offsets tell where
// each stretch of sound began.
TEST_F(AudioTest, PausePositionSeekStopAndReplay) {
  AudioSource* s = Source("S", "Sounds/Long");
  s->Play();
  Frames(60);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 1.0f, 1e-3);
  EXPECT_FALSE(LastPlay().playing()) << "a pause ends the play";
  Frames(60);
  EXPECT_NEAR(s->time(), 1.0f, 1e-3) << "held while paused";

  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(LastPlay().offset, 1.0f, 1e-3);
  Frames(30);
  // Resumed at 1 s and played for 30 frames: 1 + 0.5.
  EXPECT_NEAR(s->time(), 1.5f, 1e-3);

  s->SetTime(2.5f);
  EXPECT_NEAR(LastPlay().offset, 2.5f, 1e-4);
  Frames(30);
  EXPECT_FALSE(s->isPlaying()) << "0.5 s left from 2.5 s";

  // The source has run out by now, so this also shows that a seek works, and is clamped, while
  // nothing plays.
  s->SetTime(99);
  EXPECT_NEAR(s->time(), 3.0f, 1e-4) << "clamped to the clip";
  s->Stop();
  EXPECT_EQ(s->time(), 0);
  s->Play();
  Frames(30);
  s->Play();
  EXPECT_EQ(LastPlay().offset, 0) << "Play on a playing source starts over";
  // The restart replaces the old voice; a second one would let the sound overlap itself.
  EXPECT_EQ(AudioOutput::VoiceCount(), 1u);
}

TEST_F(AudioTest, PlaybackRunsOnRealTimeWhateverTheTimeScale) {
  AudioSource* s = Source("S", "Sounds/Beep");
  s->Play();
  // With game time stopped, 30 frames still carry the 0.5 s clip to its end.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(*LastPlay().endTime - LastPlay().startTime, 0.5, 1e-4);
}

TEST_F(AudioTest, DestroyedOrDisabledSourcesStopTheirSound) {
  AudioSource* a = Source("A", "Sounds/Long");
  AudioSource* b = Source("B", "Sounds/Long");
  a->Play();
  b->Play();
  Frames(6);
  // The sound lasts until the object really goes: 6 frames (0.1 s) already played plus the 0.5 s
  // delay make 0.6 s. From here on the test reads the play record and not the source, which is
  // destroyed.
  World::Instance().Destroy(&a->gameObject(), 0.5f);
  Frames(30);
  ASSERT_TRUE(AudioOutput::Plays()[0].endTime);
  EXPECT_NEAR(*AudioOutput::Plays()[0].endTime - AudioOutput::Plays()[0].startTime, 0.6, 1e-3);

  // Deactivating the object stops the sound at once, with no frame in between.
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_FALSE(AudioOutput::Plays()[1].playing());
  EXPECT_EQ(AudioOutput::VoiceCount(), 0u);
  {
    LogCapture capture;
    // Unlike a missing clip, playing on an inactive object is reported in the log.
    b->Play();
    EXPECT_FALSE(b->isPlaying()) << "an inactive source does not play";
    EXPECT_TRUE(capture.Contains("inactive"));
  }

  // Set while the object is inactive, so the activation below is what starts the sound.
  b->playOnAwake = true;
  b->gameObject().SetActive(true);
  EXPECT_TRUE(b->isPlaying()) << "playOnAwake plays again on enable";
}

// In data a clip path that names no file must stop the load, and the error must carry both the
// path and the field, so that whoever wrote the data can find the typo.
TEST_F(AudioTest, SourceFromDataPlaysOnAwakeAndBadClipPathStopsTheLoad) {
  fs::create_directories(assets_ / "objects");
  {
    std::ofstream t(assets_ / "objects" / "Speaker.json");
    t << R"({ "name": "Speaker", "components": [
              { "type": "AudioSource", "clip": "Sounds/Long", "volume": 0.5, "loop": true } ] })";
    std::ofstream bad(assets_ / "objects" / "Typo.json");
    bad << R"({ "name": "Typo", "components": [ { "type": "AudioSource", "clip": "Sounds/Lnog" } ] })";
  }
  AudioSource* s = Resources::Instantiate<AudioSource>("Objects/Speaker");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(LastPlay().loop);
  EXPECT_FLOAT_EQ(LastPlay().effectiveVolume, 0.5f);

  try {
    Resources::Instantiate("Objects/Typo");
    // Reached only when nothing was thrown; without it the test would pass in silence.
    ADD_FAILURE() << "expected a data error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Sounds/Lnog"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("AudioSource.clip"), std::string::npos) << e.what();
  }
}

// Volume and play record are global, so a reset has to clear them too, or a muted game would hand
// its silence to the next world.
TEST_F(AudioTest, WorldResetStopsEverythingAndStartsAtFullVolume) {
  Source("S", "Sounds/Long")->Play();
  AudioOutput::SetVolume(0);
  World::Reset();
  EXPECT_EQ(AudioOutput::VoiceCount(), 0u);
  EXPECT_TRUE(AudioOutput::Plays().empty());
  EXPECT_EQ(AudioOutput::Volume(), 1);
}

// Only when SDL's output goes nowhere audible: the dummy driver (what ctest sets) or the disk one.
bool SilentDriver() {
  // An unset driver counts as audible, so the device tests are skipped on a plain run and do not
  // play through the speakers.
  const char* d = std::getenv("SDL_AUDIODRIVER");
  return d && (std::string(d) == "dummy" || std::string(d) == "disk");
}

TEST_F(AudioTest, DeviceFallsBackToTheNullBackendWithOneLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture capture;
  InstallAudio(true);
  // Restored before the first assertion, so a failure cannot leave the bad driver to later tests.
  // A variable that was unset is removed again, not set to an empty text.
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(AudioOutput::Backend().IsDevice());
  EXPECT_EQ(AudioOutput::Backend().Name(), "null");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("no sound device"));

  AudioSource* s = Source("S", "Sounds/Beep");
  s->Play();
  EXPECT_TRUE(s->isPlaying()) << "the game plays on silently";
}

TEST_F(AudioTest, MixerGivesEachSourceItsOwnChannelAndAppliesTheGlobalVolumeToAll) {
  // InstallAudio opens a real SDL device, so this runs only where its output cannot be heard.
  if (!SilentDriver()) GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy or disk";
  InstallAudio(true);
  auto* mixer = dynamic_cast<SdlAudioBackend*>(&AudioOutput::Backend());
  ASSERT_NE(mixer, nullptr) << AudioOutput::Backend().Name();

  // More sources than the first allocation of channels, each with a long clip.
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 20; ++i) {
    sources.push_back(Source("S" + std::to_string(i), "Sounds/Long"));
    sources.back()->volume = 0.5f;
    sources.back()->Play();
  }
  std::vector<int> channels;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    VoiceId voice = i + 1;  // ids are handed out in order on a fresh backend
    int ch = mixer->ChannelOf(voice);
    ASSERT_GE(ch, 0);
    // Compared with all channels taken so far: two sources on one channel would cut each other
    // off.
    EXPECT_EQ(std::count(channels.begin(), channels.end(), ch), 0) << "channel " << ch << " shared";
    channels.push_back(ch);
    // SDL_mixer's volumes run from 0 to 128, so a source at 0.5 becomes 64.
    EXPECT_EQ(mixer->MixerVolumeOf(voice), 64);
    EXPECT_TRUE(sources[i]->isPlaying());
  }
  EXPECT_GE(mixer->allocatedChannels(), 20);

  AudioOutput::SetVolume(0);
  for (VoiceId v = 1; v <= 20; ++v) EXPECT_EQ(mixer->MixerVolumeOf(v), 0);
  AudioOutput::SetVolume(1);
  for (VoiceId v = 1; v <= 20; ++v) EXPECT_EQ(mixer->MixerVolumeOf(v), 64);

  // A stopped source's channel goes to the next sound.
  int freed = mixer->ChannelOf(3);
  // Stopping voice 3 frees its channel but not its id. The replay is the 21st voice started, hence
  // id 21 on the freed channel.
  sources[2]->Stop();
  EXPECT_EQ(mixer->ChannelOf(3), -1);
  sources[2]->Play();
  EXPECT_EQ(mixer->ChannelOf(21), freed);
  AudioOutput::Shutdown();
  EXPECT_FALSE(sources[0]->isPlaying()) << "closing the device stops the sources";
}

// With nothing to play the device rests (SDL's audio thread stops mixing silence); a sound
// playing keeps it awake, and the next sound wakes it before it starts.
TEST_F(AudioTest, TheDeviceRestsWhileNothingPlaysAndWakesForTheNextSound) {
  if (!SilentDriver()) GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy or disk";
  InstallAudio(true);
  auto* mixer = dynamic_cast<SdlAudioBackend*>(&AudioOutput::Backend());
  ASSERT_NE(mixer, nullptr) << AudioOutput::Backend().Name();
  AudioSource* music = Source("Music", "Sounds/Long");
  music->loop = true;
  music->Play();
  // Three times the quiet stretch that would put the device to rest; the looping music has to keep
  // the count from running.
  Frames(3 * SdlAudioBackend::kRestAfterQuietUpdates);
  EXPECT_FALSE(mixer->resting()) << "a sound plays";

  music->Stop();
  // One update short of the limit, so this and the single frame after it pin down the exact update
  // at which the device rests.
  Frames(SdlAudioBackend::kRestAfterQuietUpdates - 1);
  EXPECT_FALSE(mixer->resting()) << "the last buffer drains first";
  Frames(1);
  EXPECT_TRUE(mixer->resting());

  // The stopped music's samples stay in memory beside the beep's, so the byte check below counts
  // both clips: 3.5 s of sound, 617,400 bytes.
  AudioSource* beep = Source("Beep", "Sounds/Beep");
  beep->Play();
  EXPECT_FALSE(mixer->resting());
  // Converted from 22 kHz mono to the device's 44.1 kHz stereo, the whole clip and no more: two
  // device frames of four bytes for each of the clip's.
  EXPECT_EQ(mixer->heldBytes(), (3 + 0.5) * 22050 * 2 * 4);
  EXPECT_TRUE(beep->isPlaying());
  // The music was voice 1, so the beep is voice 2.
  EXPECT_GE(mixer->ChannelOf(2), 0) << "the beep has its channel";
  AudioOutput::Shutdown();
}

// A check by ear for the real mixer path, run by hand:
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/out.raw engine_tests --gtest_filter='*DiskDriver*'
// Plays the game's music and button sound for a second of wall time and reads the file back.
TEST_F(AudioTest, DiskDriverRecordsAudibleMusicAndButton) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const char* file = std::getenv("SDL_DISKAUDIOFILE");
  if (!driver || std::string(driver) != "disk" || !file) GTEST_SKIP() << "needs SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE: ctest runs it so as audio.disk_driver_records_music";
  Resources::SetAssetsDir(previousAssets_);
  InstallAudio(true);
  ASSERT_TRUE(AudioOutput::Backend().IsDevice());
  AudioSource* music = Source("Music", "Sounds/BGM");
  music->loop = true;
  music->Play();
  AudioSource* button = Source("Button", "Sounds/Button");
  // The button is pressed at frames 10, 30, 50 and 70, over music that is already playing.
  for (int frame = 0; frame < 75; ++frame) {
    if (frame % 20 == 10) button->Play();
    World::Instance().Frame(kFrame);
    // Frame only advances the game's clock. SDL's audio thread needs wall time to write its
    // buffers, here 75 times 16 ms, about 1.2 s.
    SDL_Delay(16);
  }
  // The device is closed before the file is read, so nothing is still being written to it.
  AudioOutput::Shutdown();

  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  // Left and right samples alternate, so 44,100 of them are 22,050 stereo frames, half a second at
  // 44.1 kHz.
  ASSERT_GT(samples.size(), 44100u) << "at least half a second of stereo";
  double sum = 0;
  int peak = 0;
  for (std::int16_t s : samples) {
    // Squared as a double: a loud sample's square is about a billion, and a few of those would
    // overflow an int.
    sum += double(s) * s;
    peak = std::max(peak, std::abs(int(s)));
  }
  double rms = std::sqrt(sum / samples.size());
  std::printf("disk output: %zu samples, peak %d, rms %.1f\n", samples.size(), peak, rms);
  // Samples reach 32,767 at most and silence gives 0 for both figures. The peak shows that
  // something sounded, the rms that it was more than a lone click.
  EXPECT_GT(peak, 1000);
  EXPECT_GT(rms, 100);
}

}  // namespace
