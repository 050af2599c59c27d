#pragma once
// BKMusic: the background music and the sound effects of the whole game. Placed in the start
// scene and kept across scene loads; the first manager is the instance and a later one (a second
// start scene's) removes itself. The music plays on `bgmSource`; each effect gets a
// "SoundTempObj" (tag "TempSounds") of its own that is put away (deactivated) after a fixed
// time, so effects overlap freely; a later effect takes a player put away before, so a sound on
// every hit of a fish makes no new object. Volumes are read from the profile at each play.
//
// The players are put away on scaled time: while the game is paused (time scale 0) an effect
// plays to its own end and its player waits for time to run.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace deckhand {

class BKMusic : public engine::Component {
 public:
  // The live manager; null before the start scene made one (and after it is gone).
  static BKMusic* Instance();
  static void Reset();  // forgets the manager (tests, a relaunch in-process)

  engine::Handle<engine::AudioSource> bgmSource;
  std::vector<engine::Handle<engine::AudioSource>> BtnSources;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void PlayMusic(const std::string& res);
  void StopMusic();
  // The effect at resource path `res`, cut off after 1 s or `desTime` seconds.
  void PlaySound(const std::string& res);
  void PlaySound(const std::string& res, float desTime);
  // Replays the pre-placed source BtnSources[num]; an index outside the list plays nothing and
  // logs a warning.
  void PlaySound(int num);
  // All audio off / on: the global output volume and both stored volumes.
  void StopSounds();
  void OpenSounds();
  // The sound effects alone off / on (the settings' Sound switch): the stored effect volume.
  // Switched on while all audio is off, the effects are heard again and the music stays silent.
  void SetEffectsOn(bool on);

 private:
  engine::AudioSource* Music(const char* operation);

  struct TempPlayer {
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::AudioSource> source;
    double due = 0;  // scaled time at which it is put away
    bool busy = false;
  };
  std::vector<TempPlayer> tempPlayers_;
};

}  // namespace deckhand
