#pragma once
// AudioSource: plays one clip on its object. Playback runs on real time, untouched by the time
// scale. Disabling or destroying the source stops its sound; enabling it plays the clip again when
// playOnAwake is set.
//
// Play starts the clip from `time`: 0 after Stop or the clip's end, the held point after Pause,
// or where SetTime put it; on a source already playing it starts over from 0.
// volume, mute and loop may be written directly; the new volume is heard by the end of the frame
// (SetVolume and SetMute apply at once). `clip` and `loop` are read when playback starts.
// A source that is disabled or on an inactive object does not play (with a warning).
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  // Playback position in clip seconds.
  float time() const;
  void SetTime(float seconds);

  void SetVolume(float v);
  void SetMute(bool m);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the output when the voice ended by itself or was dropped (backend change, reset).
  void VoiceEnded(VoiceId voice);

 private:
  void StartFrom(float position);
  void Silence();

  VoiceId voice_ = 0;
  bool paused_ = false;
  float held_ = 0;         // the position while nothing plays
  float startedFrom_ = 0;  // clip position when the current voice started
  double startedAt_ = 0;   // engine real time then
};

}  // namespace engine
