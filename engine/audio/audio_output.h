#pragma once
// The audio output: the backend in use, the global output volume and the record of every play.
// The global volume multiplies every voice's volume (Unity's AudioListener.volume), and a change
// reaches the voices already playing at once. The output takes part in the frame: after the late
// updates it notices clips that reached their end and brings changed source volumes up to date.
//
// Until InstallAudio is called the null backend is in use, so tests need no set-up.
#include <cstddef>
#include <deque>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_play.h"

namespace engine {

class AudioSource;

class AudioOutput {
 public:
  static constexpr std::size_t kMaxPlayRecords = 4096;  // the oldest go first

  // 0..1; values outside are clamped. Starts at 1; a world reset sets it back to 1.
  static void SetVolume(float volume);
  static float Volume();

  // Stops every voice (their sources read as stopped), then uses `backend` (null: the null one).
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();
  // Stops everything and closes the device; the program calls it before SDL_Quit.
  static void Shutdown();

  // Every play since the last world reset or ClearPlays, oldest first.
  static const std::deque<AudioPlay>& Plays();
  static void ClearPlays();
  static std::size_t VoiceCount();

  // What `source` would be heard at now: its volume x the global volume, 0 when muted.
  static float EffectiveVolume(const AudioSource& source);

 private:
  friend class AudioSource;
  static VoiceId Start(AudioSource& source, float offset);
  static void Stop(VoiceId voice);
  static bool Finished(VoiceId voice);
  static void Refresh(const AudioSource& source, VoiceId voice);
};

// Called once by the program. With `realDevice` it opens the sound card; when that fails (no
// device, CI) it says so in one line and plays silently on the null backend.
void InstallAudio(bool realDevice);

}  // namespace engine
