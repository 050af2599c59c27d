/*
 * Builds play, pause and seek out of voices that can just start and stop. While voice_ is set, the
 * position is worked out from the real-time clock and the point where the voice started; otherwise
 * it is held_. Starts go through StartFrom, which silences the old voice first. The output calls
 * VoiceEnded for a voice this source did not stop itself.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::StartFrom(float position) {
  // State is cleared before the checks, so a refused start leaves the source stopped at 0.
  // `position` is a copy, so callers can pass held_ although it is zeroed here.
  Silence();
  paused_ = false;
  held_ = 0;
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + gameObject().name + "' is disabled or inactive: '" + clip.resource() +
                 "' is not played");
    return;
  }
  startedFrom_ = std::clamp(position, 0.0f, clip.length());
  startedAt_ = Time::realtimeSinceStartup();
  voice_ = AudioOutput::Start(*this, startedFrom_);
}

void AudioSource::Silence() {
  if (voice_ == 0) return;
  AudioOutput::Stop(voice_);
  voice_ = 0;
}

void AudioSource::Play() { StartFrom(isPlaying() ? 0 : held_); }

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Read before Silence: once voice_ is 0, time() returns the old held_.
  float at = time();
  Silence();
  held_ = at;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (paused_) StartFrom(held_);
}

void AudioSource::Stop() {
  Silence();
  paused_ = false;
  held_ = 0;
}

// Asks the backend too, so a clip's end shows before the output's next LateFrame clears voice_.
bool AudioSource::isPlaying() const { return voice_ != 0 && !AudioOutput::Finished(voice_); }

float AudioSource::time() const {
  if (voice_ == 0) return held_;
  float length = clip.length();
  // For a 5 second clip started at 2, 4 seconds ago, `at` is 6: a loop reads 1, a single play
  // reads 5.
  double at = startedFrom_ + (Time::realtimeSinceStartup() - startedAt_);
  if (loop && length > 0) return static_cast<float>(std::fmod(at, static_cast<double>(length)));
  return static_cast<float>(std::min(at, static_cast<double>(length)));
}

void AudioSource::SetTime(float seconds) {
  float at = std::clamp(seconds, 0.0f, clip.length());
  if (isPlaying()) {
    StartFrom(at);
  } else {
    // Drops a voice that has finished but is not yet cleared, or time() would ignore held_.
    // paused_ is kept, so UnPause goes on from the new position.
    Silence();
    held_ = at;
  }
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (voice_) AudioOutput::Refresh(*this, voice_);
}

void AudioSource::SetMute(bool m) {
  mute = m;
  if (voice_) AudioOutput::Refresh(*this, voice_);
}

void AudioSource::VoiceEnded(VoiceId voice) {
  // A late call about an earlier voice must not stop the current one.
  if (voice != voice_) return;
  voice_ = 0;
  held_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

DECKHAND_REGISTER_COMPONENT(AudioSource, Component,
    Setting("clip", &AudioSource::clip),
    Setting("volume", &AudioSource::volume),
    Setting("mute", &AudioSource::mute),
    Setting("loop", &AudioSource::loop),
    Setting("playOnAwake", &AudioSource::playOnAwake));

}  // namespace engine
