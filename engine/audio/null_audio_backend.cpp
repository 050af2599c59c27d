#include "engine/audio/null_audio_backend.h"

#include "engine/core/time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, float offset, bool loop, float /*volume*/) {
  if (!clip) return 0;
  VoiceId id = next_++;
  double remaining = clip.length() > offset ? clip.length() - offset : 0.0;
  voices_[id] = {Time::realtimeSinceStartup() + remaining, loop};
  return id;
}

// Volumes are kept by the output's play records; nothing here depends on them.
void NullAudioBackend::SetVolume(VoiceId, float) {}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

bool NullAudioBackend::Finished(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return true;
  return !it->second.loop && Time::realtimeSinceStartup() + kTimeEpsilon >= it->second.endsAt;
}

}  // namespace engine
