#pragma once
// The headless backend: hears nothing, but keeps each voice's clock on the engine's real time,
// so a clip ends when it would have ended on a sound card.
#include <map>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  std::string Name() const override { return "null"; }
  bool IsDevice() const override { return false; }
  VoiceId Start(const AudioClip& clip, float offset, bool loop, float volume) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool Finished(VoiceId voice) const override;

  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    double endsAt;  // real seconds; never for a looping voice
    bool loop;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
