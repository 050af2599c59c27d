// SDL_mixer on the web: linked into the program (a page cannot open libraries at run time).
#include "engine/audio/mixer_library.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string&) {
  static const MixerLibrary functions{Mix_OpenAudioDevice, Mix_QuerySpec, Mix_CloseAudio, Mix_AllocateChannels,
                                      Mix_Volume,          Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Playing};
  return &functions;
}

}  // namespace engine
