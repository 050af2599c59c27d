/*
 * Plays two splash clips on a launcher's events, through audio sources that may overlap. Start
 * looks the launcher up under the parent and connects both events; their handlers pass a clip to
 * PlayOneShot, which takes an idle source or adds one. The ids stored at connection are what
 * Unsubscribe needs to disconnect.
 */
#include "fishing/fishing_sound_clips.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "fishing/hook_launcher.h"

namespace deckhand {

void FishingSoundClips::Start() {
  engine::Transform* parent = transform().parent();
  // Without a parent or a launcher below it the handle stays empty, nothing is connected and both
  // ids remain 0.
  hookLauncher = parent ? parent->gameObject().GetComponentInChildren<HookLauncher>() : nullptr;
  if (HookLauncher* launcher = hookLauncher.Get()) {
    firing_ = launcher->enterFiringStateEvent.Connect(this, &FishingSoundClips::playsplashSound);
    idle_ = launcher->enterIdleStateEvent.Connect(this, &FishingSoundClips::playPullSplashSound);
    // Kept apart from the public hookLauncher, so the ids go back to the launcher that issued them
    // even if that field is changed later.
    subscribedTo_ = hookLauncher;
  }
  audioSource = GetComponent<engine::AudioSource>();
}

void FishingSoundClips::Unsubscribe() {
  if (HookLauncher* launcher = subscribedTo_.Get()) {
    launcher->enterFiringStateEvent.Unsubscribe(firing_);
    launcher->enterIdleStateEvent.Unsubscribe(idle_);
  }
  // Emptying the handle makes a second disable do nothing.
  subscribedTo_.Reset();
}

void FishingSoundClips::OnDisable() { Unsubscribe(); }

void FishingSoundClips::playsplashSound() { PlayOneShot(splash); }
void FishingSoundClips::playPullSplashSound() { PlayOneShot(pulloutSplash); }

void FishingSoundClips::PlayOneShot(const engine::AudioClip& clip) {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !clip) return;
  // Starting a busy source again would cut off its clip. With the main source and one extra both
  // playing, a third splash adds a second extra, which later calls reuse once it is idle.
  if (source->isPlaying()) {
    source = nullptr;
    for (auto& extra : extraSources_) {
      if (extra && !extra->isPlaying()) {
        source = extra.Get();
        break;
      }
    }
    if (!source) {
      source = gameObject().AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      // Copied at creation, so a later volume change on the main source does not reach the extras.
      source->volume = audioSource->volume;
      extraSources_.push_back(source);
    }
  }
  source->clip = clip;
  source->loop = false;
  source->Play();
}

}  // namespace deckhand

using deckhand::FishingSoundClips;
DECKHAND_REGISTER_COMPONENT(deckhand::FishingSoundClips, engine::Component,
                            engine::Setting("splash", &FishingSoundClips::splash).Note("played when the hook is fired"),
                            engine::Setting("pulloutSplash", &FishingSoundClips::pulloutSplash)
                                .Note("played when the hook is back"),
                            engine::Setting("audioSource", &FishingSoundClips::audioSource)
                                .Note("found on start on this object")
                                .ReadOnly(),
                            engine::Setting("hookLauncher", &FishingSoundClips::hookLauncher)
                                .Note("found on start under this object's parent")
                                .ReadOnly());
