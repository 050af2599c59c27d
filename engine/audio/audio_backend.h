#pragma once
// Where sound goes: the sound card through SDL_mixer, or nowhere (headless). A backend plays
// voices: one clip from an offset, at a volume that already includes the global output volume.
// Pausing and seeking are a stop and a new voice, so backends stay this small.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0: no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;  // "null", "sdl (pulseaudio)", ...
  virtual bool IsDevice() const = 0;     // true when the sound can be heard

  // Starts `clip` `offset` seconds in. 0 when it could not start (logged by the backend).
  virtual VoiceId Start(const AudioClip& clip, float offset, bool loop, float volume) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Ends the voice and forgets it; unknown ids are ignored.
  virtual void Stop(VoiceId voice) = 0;
  // The voice reached the end of its clip by itself (never for a looping one).
  virtual bool Finished(VoiceId voice) const = 0;
  // Once a frame, after the volumes are brought up to date.
  virtual void Update() {}
};

}  // namespace engine
