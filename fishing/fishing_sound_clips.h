#pragma once
// The launcher's two splashes: one when the hook is fired, a pull-out splash on every entry into
// Idle (so also when play starts). Connected once, on start; a component that is disabled lets go
// of the launcher (the one case that needs the ids) and stays silent when enabled again.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace deckhand {

class HookLauncher;

class FishingSoundClips : public engine::Component {
 public:
  engine::AudioClip splash;
  engine::AudioClip pulloutSplash;
  engine::Handle<engine::AudioSource> audioSource;  // found on start on this object
  engine::Handle<HookLauncher> hookLauncher;        // found on start under this object's parent

  void Start() override;
  void OnDisable() override;

  void playsplashSound();
  void playPullSplashSound();

 private:
  // Plays over whatever the source is playing: a busy source lends the clip to a sibling one.
  void PlayOneShot(const engine::AudioClip& clip);
  void Unsubscribe();

  std::vector<engine::Handle<engine::AudioSource>> extraSources_;
  engine::Handle<HookLauncher> subscribedTo_;
  engine::SubscriptionId firing_ = 0;
  engine::SubscriptionId idle_ = 0;
};

}  // namespace deckhand
