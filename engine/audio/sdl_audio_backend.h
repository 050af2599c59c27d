#pragma once
// The sound card through SDL_mixer (the library is opened with the first device:
// engine/audio/mixer_library.h). Every voice gets a mixer channel of its own (music-length clips
// too), so any number of sources can play at once; channels grow on demand up to a cap.
// Clips are converted to the device format once and shared by every voice that plays them.
// Only one can be open at a time: SDL_mixer's device is process-wide.
// When nothing has played for kRestAfterQuietUpdates frames the device is paused, so SDL's audio
// thread stops waking to mix silence (the quiet frames let the last buffer of a sound drain); the
// next sound resumes it before it starts.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kMaxChannels = 256;
  static constexpr int kRestAfterQuietUpdates = 30;

  // Opens the default device (44100 Hz, 16-bit, stereo). Empty, with the reason in `error`,
  // when there is no usable device.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;  // halts every channel and closes the device

  std::string Name() const override;
  bool IsDevice() const override { return true; }
  VoiceId Start(const AudioClip& clip, float offset, bool loop, float volume) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool Finished(VoiceId voice) const override;
  void Update() override;

  // What the mixer holds, for checks: the voice's channel (-1 when none), its channel volume
  // 0..128 (-1 when none), the channels allocated so far.
  int ChannelOf(VoiceId voice) const;
  int MixerVolumeOf(VoiceId voice) const;
  int allocatedChannels() const { return static_cast<int>(owners_.size()); }
  // Bytes held for the clips converted to the device's format so far.
  std::size_t heldBytes() const;
  // Whether the device is paused for want of anything to play.
  bool resting() const { return resting_; }

 private:
  struct Sound {
    std::shared_ptr<const AudioClipData> clip;  // keeps the cache key's address unique
    std::vector<Uint8> pcm;                     // device format
    Mix_Chunk whole{};
  };
  struct Voice {
    int channel = -1;
    std::shared_ptr<Sound> sound;
    Mix_Chunk part{};  // the clip from the offset on; SDL_mixer reads it while it plays
    bool loopAfterPart = false;
  };

  SdlAudioBackend(int frequency, Uint16 format, int channels, SDL_AudioDeviceID device);
  void Wake();
  std::shared_ptr<Sound> SoundFor(const AudioClip& clip);
  int FreeChannel();

  int frequency_;
  Uint16 format_;
  int channels_;
  std::map<const AudioClipData*, std::shared_ptr<Sound>> sounds_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> owners_;  // per channel; 0 when free
  VoiceId next_ = 1;
  bool warnedFull_ = false;
  SDL_AudioDeviceID device_ = 0;  // 0: not found, never paused
  bool resting_ = false;
  int quietUpdates_ = 0;
};

}  // namespace engine
