/*
 * Ties each voice of the backend to the source that plays it and to its play record. Start gets a
 * voice, then adds a record and a LiveVoice; Stop, StopAll and LateFrame take the voice off the
 * list, stop it in the backend and close the record. LateFrame also pushes changed volumes before
 * it updates the backend. The static functions share one AudioSystem, created on first use.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The source is a handle because it can be destroyed while its voice is listed. The record is
// named by id, not by pointer, because it can be trimmed or cleared while the voice still plays.
struct LiveVoice {
  VoiceId id;
  Handle<AudioSource> source;
  std::uint64_t playId;
  double naturalEnd;  // real seconds; infinite for a loop
};

class AudioSystem : public EngineSystem {
 public:
  AudioSystem() : backend(std::make_unique<NullAudioBackend>()) { World::Instance().AddSystem(this); }

  std::unique_ptr<AudioBackend> backend;
  float volume = 1;
  std::vector<LiveVoice> voices;
  std::deque<AudioPlay> plays;
  std::uint64_t nextPlayId = 1;

  // Ids are consecutive and records leave from the front, so the index is a subtraction: with
  // front id 5, play 7 is plays[2]. Null when the record was trimmed or cleared. nextPlayId is not
  // set back on a clear, so an old voice cannot hit a newer play's record.
  AudioPlay* Record(std::uint64_t playId) {
    if (plays.empty() || playId < plays.front().id) return nullptr;
    std::size_t index = static_cast<std::size_t>(playId - plays.front().id);
    return index < plays.size() ? &plays[index] : nullptr;
  }

  // The end of a clip is noticed at a frame, a little late: a clip due to end at 12.00 and noticed
  // at 12.02 is recorded as 12.00. A loop's infinite end leaves `at` as it is.
  void Close(const LiveVoice& v, double at) {
    if (AudioPlay* p = Record(v.playId)) p->endTime = std::min(at, v.naturalEnd);
  }

  // Each source is told, so that it forgets its voice id. Both backends count ids from 1, so an id
  // kept across a backend change could name some other source's voice.
  void StopAll() {
    double now = Time::realtimeSinceStartup();
    auto all = std::move(voices);
    voices.clear();
    for (auto& v : all) {
      backend->Stop(v.id);
      Close(v, now);
      if (AudioSource* s = v.source.Get()) s->VoiceEnded(v.id);
    }
  }

  void Apply(const LiveVoice& v, float effective) {
    backend->SetVolume(v.id, effective);
    if (AudioPlay* p = Record(v.playId)) p->currentVolume = effective;
  }

  void LateFrame() override {
    double now = Time::realtimeSinceStartup();
    for (std::size_t i = 0; i < voices.size();) {
      // A copy, because the erase below would leave a reference pointing at the next voice. After
      // an erase `i` stays put, since the next voice has moved into its place.
      LiveVoice v = voices[i];
      AudioSource* source = v.source.Get();
      if (!source || backend->Finished(v.id)) {
        voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
        backend->Stop(v.id);
        Close(v, now);
        if (source) source->VoiceEnded(v.id);
        continue;
      }
      // Fields may have been written directly (data, scripts); setters push at once anyway.
      float effective = AudioOutput::EffectiveVolume(*source);
      // The record holds the volume last applied, so an unchanged one is not sent again. A voice
      // whose record is gone has nothing to compare with and is sent its volume each frame.
      AudioPlay* p = Record(v.playId);
      if (!p || p->currentVolume != effective) Apply(v, effective);
      ++i;
    }
    backend->Update();
  }

  void OnWorldReset() override {
    StopAll();
    plays.clear();
    volume = 1;
  }
};

AudioSystem& System() {
  static AudioSystem* system = new AudioSystem();  // lives to the end of the process, like the world
  return *system;
}

}  // namespace

void AudioOutput::SetVolume(float volume) {
  AudioSystem& s = System();
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  // Runs after the new global volume is stored, because EffectiveVolume reads it: a source at 0.5
  // under a global 0.4 is now heard at 0.2.
  for (auto& v : s.voices) {
    if (AudioSource* source = v.source.Get()) s.Apply(v, EffectiveVolume(*source));
  }
}

float AudioOutput::Volume() { return System().volume; }

void AudioOutput::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioSystem& s = System();
  // Must come before the reset: it stops the voices through the backend that started them.
  s.StopAll();
  s.backend.reset();  // a device must close before the next one opens
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& AudioOutput::Backend() { return *System().backend; }

void AudioOutput::Shutdown() { SetBackend(nullptr); }

const std::deque<AudioPlay>& AudioOutput::Plays() { return System().plays; }

void AudioOutput::ClearPlays() { System().plays.clear(); }

std::size_t AudioOutput::VoiceCount() { return System().voices.size(); }

float AudioOutput::EffectiveVolume(const AudioSource& source) {
  if (source.mute) return 0;
  // The field can be written directly, so it is clamped here as well as in the setter: 1.5 under a
  // global 0.5 gives 0.5, not 0.75.
  return std::clamp(source.volume, 0.0f, 1.0f) * System().volume;
}

VoiceId AudioOutput::Start(AudioSource& source, float offset) {
  AudioSystem& s = System();
  if (!source.clip) return 0;
  float effective = EffectiveVolume(source);
  VoiceId id = s.backend->Start(source.clip, offset, source.loop, effective);
  // A voice that did not start leaves no record and no list entry.
  if (id == 0) return 0;
  double now = Time::realtimeSinceStartup();
  AudioPlay play;
  play.id = s.nextPlayId++;
  play.clip = source.clip.resource();
  play.object = source.gameObject().name;
  play.volume = std::clamp(source.volume, 0.0f, 1.0f);
  play.mute = source.mute;
  play.loop = source.loop;
  play.offset = offset;
  play.effectiveVolume = effective;
  play.currentVolume = effective;
  play.startTime = now;
  s.plays.push_back(std::move(play));
  while (s.plays.size() > kMaxPlayRecords) s.plays.pop_front();
  // A 3 second clip started 1 second in at real time 10 ends at 12. An offset past the end counts
  // as nothing remaining.
  double remaining = std::max(0.0, static_cast<double>(source.clip.length()) - offset);
  double naturalEnd = source.loop ? std::numeric_limits<double>::infinity() : now + remaining;
  s.voices.push_back({id, &source, s.plays.back().id, naturalEnd});
  return id;
}

// Called by the source itself, which clears its own voice id; VoiceEnded is therefore not called
// here, unlike in StopAll and LateFrame.
void AudioOutput::Stop(VoiceId voice) {
  AudioSystem& s = System();
  auto it = std::find_if(s.voices.begin(), s.voices.end(), [&](const LiveVoice& v) { return v.id == voice; });
  if (it == s.voices.end()) return;
  LiveVoice v = *it;
  s.voices.erase(it);
  s.backend->Stop(v.id);
  s.Close(v, Time::realtimeSinceStartup());
}

bool AudioOutput::Finished(VoiceId voice) { return System().backend->Finished(voice); }

void AudioOutput::Refresh(const AudioSource& source, VoiceId voice) {
  AudioSystem& s = System();
  for (auto& v : s.voices) {
    if (v.id == voice) s.Apply(v, EffectiveVolume(source));
  }
}

void InstallAudio(bool realDevice) {
  if (!realDevice) {
    AudioOutput::SetBackend(nullptr);
    return;
  }
  AudioOutput::SetBackend(nullptr);  // closes a device opened earlier, so it can open again
  std::string why;
  std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(&why);
  // The null backend set above stays in use.
  if (!device) {
    Log::Warning("audio: no sound device (" + why + "); the game plays silently");
    return;
  }
  AudioOutput::SetBackend(std::move(device));
}

namespace {
const ResetRegistration audioOutputReset("AudioOutput backend", [] { AudioOutput::SetBackend(nullptr); });
}  // namespace

}  // namespace engine
