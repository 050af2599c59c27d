/*
 * Plays the music on one long-lived source and short effects on a pool of players that are
 * switched off when their time runs out. PlaySound by path fills a pool slot, Update frees it once
 * due, and a later effect takes it again or adds a new one. Volumes come from BrawnManager at each
 * play, while the engine's output volume silences or restores everything at once. Awake must have
 * claimed the instance before Instance() can return it.
 */
#include "core/bk_music.h"

#include "core/brawn_manager.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace deckhand {
namespace {
engine::SingleInstance<BKMusic> instance("BKMusic");
}  // namespace

BKMusic* BKMusic::Instance() { return instance.Get(); }

void BKMusic::Reset() { instance.Reset(); }

void BKMusic::Awake() {
  // A second start scene brings a second manager: the first one keeps the music.
  if (!instance.Claim(*this)) return;
  // Every launch starts at full volume, whatever was stored; one commit for both (on the first
  // launch, the profile's first).
  BrawnManager::Instance().Batch([] {
    BrawnManager::Instance().SetSoundValue(1.0f);
    BrawnManager::Instance().SetMusicValue(1.0f);
  });
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
}

void BKMusic::OnDestroy() {
  instance.Release(*this);
  // Nobody puts the effect players away after this: they go with the manager.
  for (TempPlayer& p : tempPlayers_) {
    if (engine::GameObject* g = p.object.Get()) engine::World::Instance().Destroy(g);
  }
  tempPlayers_.clear();
}

engine::AudioSource* BKMusic::Music(const char* operation) {
  engine::AudioSource* source = bgmSource.Get();
  if (!source) engine::Log::Error(std::string("BKMusic.") + operation + ": bgmSource is not set");
  return source;
}

void BKMusic::PlayMusic(const std::string& res) {
  engine::AudioSource* source = Music("PlayMusic");
  if (!source) return;
  source->Pause();
  source->SetTime(0);
  // Together with the unmuting below, this undoes the zero volume and the mute that StopMusic
  // leaves on the source.
  source->volume = BrawnManager::Instance().MusicValue();
  source->mute = false;
  source->clip = engine::AudioClip::Load(res);
  source->Play();
  engine::Log::Info("播放音乐" + source->clip.ToString());
}

void BKMusic::StopMusic() {
  engine::AudioSource* source = Music("StopMusic");
  if (!source) return;
  source->Pause();
  source->SetTime(0);
  source->volume = 0;
  source->mute = true;
  source->Stop();
}

void BKMusic::PlaySound(const std::string& res) { PlaySound(res, 1.0f); }

void BKMusic::PlaySound(const std::string& res, float desTime) {
  TempPlayer* free = nullptr;
  for (TempPlayer& p : tempPlayers_) {
    // A slot is reusable only when its time is up and both handles still resolve; one whose object
    // was destroyed is passed over here and erased below.
    if (!p.busy && p.object && p.source && !p.object->activeSelf()) {
      free = &p;
      break;
    }
  }
  if (!free) {
    // Players gone with their scene (or stopped by StopSounds) leave their slots first.
    std::erase_if(tempPlayers_, [](const TempPlayer& p) { return !p.object || !p.source; });
    engine::GameObject* player = engine::World::Instance().CreateGameObject("SoundTempObj");
    player->tag = "TempSounds";
    // The pointer into the vector is taken after the erase and the append, because both can move
    // the slots.
    free = &tempPlayers_.emplace_back();
    free->object = player;
    free->source = player->AddComponent<engine::AudioSource>();
  }
  engine::AudioSource* source = free->source.Get();
  free->object->SetActive(true);
  source->clip = engine::AudioClip::Load(res);
  source->volume = BrawnManager::Instance().SoundValue();
  source->Play();
  // An effect started at 10.0 with a desTime of 1 is due at 11.0, even if its clip is longer.
  free->due = engine::Time::time() + desTime;
  free->busy = true;
}

void BKMusic::Update() {
  double now = engine::Time::time();
  for (TempPlayer& p : tempPlayers_) {
    // The small tolerance keeps a rounding error from costing a frame: at 10.9999995 a player due
    // at 11.0 is already put away.
    if (!p.busy || now + 1e-6 < p.due) continue;
    p.busy = false;
    if (engine::GameObject* g = p.object.Get()) g->SetActive(false);  // stops its effect
  }
}

void BKMusic::PlaySound(int num) {
  if (num < 0 || static_cast<size_t>(num) >= BtnSources.size()) {
    engine::Log::Warning("BKMusic.PlaySound: no effect source " + std::to_string(num) + " (BtnSources has " +
                         std::to_string(BtnSources.size()) + ")");
    return;
  }
  engine::AudioSource* source = BtnSources[static_cast<size_t>(num)].Get();
  if (!source) {
    engine::Log::Warning("BKMusic.PlaySound: effect source " + std::to_string(num) + " is gone");
    return;
  }
  source->Pause();
  source->SetTime(0);
  source->volume = BrawnManager::Instance().SoundValue();
  source->mute = false;
  source->loop = false;
  source->Play();
}

// The music source is left as it is and falls silent through the output volume. Destroyed players
// keep their slots until PlaySound next needs a new one, which is why Update checks the object
// handle.
void BKMusic::StopSounds() {
  engine::AudioOutput::SetVolume(0);
  BrawnManager::Instance().SetMusicValue(0);
  BrawnManager::Instance().SetSoundValue(0);
  StopAllCoroutines();
  engine::World& world = engine::World::Instance();
  for (engine::GameObject* player : world.FindGameObjectsWithTag("TempSounds")) world.Destroy(player);
}

void BKMusic::OpenSounds() {
  engine::AudioOutput::SetVolume(1);
  BrawnManager::Instance().SetMusicValue(1);
  BrawnManager::Instance().SetSoundValue(1);
  // The source may still hold 0 from a PlayMusic or SetEffectsOn made while the stored music
  // volume was 0.
  if (engine::AudioSource* source = bgmSource.Get()) source->volume = 1;
}

void BKMusic::SetEffectsOn(bool on) {
  BrawnManager& profile = BrawnManager::Instance();
  profile.SetSoundValue(on ? 1.0f : 0.0f);
  if (!on) {
    engine::World& world = engine::World::Instance();
    for (engine::GameObject* player : world.FindGameObjectsWithTag("TempSounds")) world.Destroy(player);
    return;
  }
  if (engine::AudioOutput::Volume() > 0) return;
  // All audio was off: the output comes back for the effects, the music keeps its silence.
  if (engine::AudioSource* source = bgmSource.Get()) source->volume = profile.MusicValue();
  // The music source got the stored volume first, which is 0 after StopSounds; raising the output
  // before that would let the music be heard at its old level.
  engine::AudioOutput::SetVolume(1);
}

DECKHAND_REGISTER_COMPONENT(BKMusic, engine::Component,
    Setting("bgmSource", &BKMusic::bgmSource),
    Setting("BtnSources", &BKMusic::BtnSources));

}  // namespace deckhand
