/*
 * Opens SDL_mixer at run time and fills a table with the functions the sound device needs. The
 * first call does the work and its outcome is kept for the process: later calls get the same
 * table, or null and the same error, with no second attempt.
 */
#include "engine/audio/mixer_library.h"

#include "engine/core/shared_library.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  struct Loaded {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    MixerLibrary functions{};
    Loaded() {
      MixerLibrary& f = functions;
      // decltype takes the pointer type from the field, so the signature is written once, in the
      // header.
      f.OpenAudioDevice = library.Function<decltype(f.OpenAudioDevice)>("Mix_OpenAudioDevice");
      f.QuerySpec = library.Function<decltype(f.QuerySpec)>("Mix_QuerySpec");
      f.CloseAudio = library.Function<decltype(f.CloseAudio)>("Mix_CloseAudio");
      f.AllocateChannels = library.Function<decltype(f.AllocateChannels)>("Mix_AllocateChannels");
      f.Volume = library.Function<decltype(f.Volume)>("Mix_Volume");
      f.PlayChannelTimed = library.Function<decltype(f.PlayChannelTimed)>("Mix_PlayChannelTimed");
      f.HaltChannel = library.Function<decltype(f.HaltChannel)>("Mix_HaltChannel");
      f.Playing = library.Function<decltype(f.Playing)>("Mix_Playing");
    }
  };
  static Loaded loaded;  // opened by the first caller, thread-safe
  if (!loaded.library.ok()) {
    error = loaded.library.error();
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine
