#pragma once
// SDL_mixer's functions, opened when the sound device first opens (engine/core/shared_library.h):
// a headless run never needs them, and SDL_mixer links every music decoder it supports (MOD,
// MIDI with its sound fonts, Opus, FLAC, MP3...), which the dynamic linker would otherwise map
// before the first frame.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
  int (*OpenAudioDevice)(int frequency, Uint16 format, int channels, int chunkSize, const char* device,
                         int allowedChanges);
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
  void (*CloseAudio)();
  int (*AllocateChannels)(int count);
  int (*Volume)(int channel, int volume);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*HaltChannel)(int channel);
  int (*Playing)(int channel);

  // The library, opened once; null with the reason in `error` when it (or a function) is missing.
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
