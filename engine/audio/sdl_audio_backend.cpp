/*
 * Plays voices through SDL_mixer, giving each a channel of its own. Start fetches the clip's
 * converted samples, or converts them on first use, takes a free channel, resumes the device if it
 * was resting and hands the mixer a chunk that points into memory kept here. voices_ and owners_
 * describe the same playback from two sides, so they change together in Start and Stop. Update has
 * to run every frame: it turns a loop begun partway into a loop of the whole clip, and it pauses
 * the device after a quiet spell.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/audio/mixer_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
bool deviceOpen = false;
const MixerLibrary* mix = nullptr;  // set by the first Open that finds the library

// SDL_mixer 2.6 keeps its device's id to itself. Devices opened by id are numbered from 2 up, and
// this is the process's only output device, so it is the one that plays.
SDL_AudioDeviceID OpenedDevice() {
  // Relies on the mixer having unpaused its device on opening, so that it already reports as
  // playing. With no match the result is 0, and Update then never rests the device.
  for (SDL_AudioDeviceID id = 2; id < 2 + 16; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  }
  return 0;
}

// Maps 0..1 onto the mixer's 0..128, so 0.3 gives 38.4 and rounds to 38. The lower clamp matters
// because Mix_Volume takes a negative value as a query and would leave the volume unchanged.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<SdlAudioBackend>();
  };
  if (deviceOpen) return fail("the sound device is already open");
  std::string missing;
  if (!mix && !(mix = MixerLibrary::Get(missing))) return fail("no SDL_mixer: " + missing);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  // No format changes allowed: SDL converts for the hardware, and our clips are converted to
  // exactly this once.
  if (mix->OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    // The message is copied before the subsystem closes, since later SDL calls may overwrite it.
    // No backend exists yet whose destructor would undo the init, so it is undone here.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix->QuerySpec(&frequency, &format, &channels);
  deviceOpen = true;
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels, OpenedDevice()));
}

SdlAudioBackend::SdlAudioBackend(int frequency, Uint16 format, int channels, SDL_AudioDeviceID device)
    : frequency_(frequency), format_(format), channels_(channels), device_(device) {
  owners_.assign(static_cast<size_t>(mix->AllocateChannels(kFirstChannels)), 0);
}

// Channels halt before the members are destroyed, because the mixer reads straight from the pcm
// buffers and voice chunks they own.
SdlAudioBackend::~SdlAudioBackend() {
  mix->HaltChannel(-1);
  mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

std::string SdlAudioBackend::Name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("sdl (") + (driver ? driver : "?") + ")";
}

// A failed conversion is not cached, so the next Start of that clip tries again and logs again.
std::shared_ptr<SdlAudioBackend::Sound> SdlAudioBackend::SoundFor(const AudioClip& clip) {
  auto it = sounds_.find(clip.data());
  if (it != sounds_.end()) return it->second;
  const AudioClipData& data = *clip.data();
  auto fail = [&] {
    Log::Error("sound '" + data.resource + "' cannot be converted for the device: " + SDL_GetError());
    return nullptr;
  };
  auto sound = std::make_shared<Sound>();
  sound->clip = clip.shared();
  SDL_AudioCVT cvt;
  int need = SDL_BuildAudioCVT(&cvt, data.sdlFormat, static_cast<Uint8>(data.channels), data.frequency, format_,
                               static_cast<Uint8>(channels_), frequency_);
  if (need < 0) return fail();
  // Both the length and the enlarged work buffer must fit SDL's int sizes: with len_mult 16 the
  // limit is 134,217,727 source bytes.
  if (data.samples.size() > static_cast<size_t>(INT_MAX / std::max(cvt.len_mult, 1))) {
    Log::Error("sound '" + data.resource + "' is too long to be converted for the device");
    return nullptr;
  }
  if (need == 0) {
    sound->pcm.assign(data.samples.begin(), data.samples.end());
  } else {
    // SDL_ConvertAudio works in a buffer of the source times len_mult (16 for the game's 22 kHz
    // mono clips, where the result is 4 times the source): only the result is kept, or the
    // music alone would hold 17 MB for 4.
    std::vector<Uint8> work(data.samples.size() * static_cast<size_t>(cvt.len_mult));
    std::copy(data.samples.begin(), data.samples.end(), work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(data.samples.size());
    if (SDL_ConvertAudio(&cvt) != 0) return fail();
    sound->pcm.assign(work.begin(), work.begin() + cvt.len_cvt);
  }
  sound->whole.allocated = 0;  // the pcm vector owns the bytes
  // The chunk borrows this pointer, so pcm must not be resized from here on.
  sound->whole.abuf = sound->pcm.data();
  sound->whole.alen = static_cast<Uint32>(sound->pcm.size());
  sound->whole.volume = MIX_MAX_VOLUME;
  sounds_[clip.data()] = sound;
  return sound;
}

// Gives the lowest free channel, or doubles the pool: with all 16 taken it asks for 32 and returns
// channel 16, the first new one. A voice that ended by itself still owns its channel until Stop is
// called for it.
int SdlAudioBackend::FreeChannel() {
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] == 0) return static_cast<int>(i);
  }
  int have = static_cast<int>(owners_.size());
  if (have >= kMaxChannels) return -1;
  int got = mix->AllocateChannels(std::min(have * 2, kMaxChannels));
  owners_.resize(static_cast<size_t>(got), 0);
  return got > have ? have : -1;
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, float offset, bool loop, float volume) {
  if (!clip) return 0;
  std::shared_ptr<Sound> sound = SoundFor(clip);
  if (!sound) return 0;
  int channel = FreeChannel();
  if (channel < 0) {
    if (!warnedFull_) {
      Log::Warning("audio: all " + std::to_string(kMaxChannels) + " channels are playing; '" + clip.resource() +
                   "' and further sounds are dropped until one ends");
      warnedFull_ = true;
    }
    return 0;
  }
  // Finding a channel rearms the warning, so each full spell logs once.
  warnedFull_ = false;

  VoiceId id = next_++;
  // Map nodes do not move, so the address of v.part given to the mixer stays valid while other
  // voices come and go.
  Voice& v = voices_[id];
  v.channel = channel;
  v.sound = sound;
  size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
  // Rounds down to whole frames so left and right stay in place. In 16-bit stereo at 44100 Hz a
  // frame is 4 bytes, and 1.5 seconds skips 66150 frames, or 264600 bytes.
  size_t skip = offset > 0 ? static_cast<size_t>(static_cast<double>(offset) * frequency_) * frameBytes : 0;
  skip = std::min(skip, sound->pcm.size());
  Mix_Chunk* chunk = &sound->whole;
  if (skip > 0) {
    v.part = sound->whole;
    v.part.abuf += skip;
    v.part.alen -= static_cast<Uint32>(skip);
    chunk = &v.part;
    // A loop goes back to the clip's start, not to the offset: the part plays once, then the
    // whole clip loops (picked up by Update).
    v.loopAfterPart = loop;
  }
  Wake();
  // A channel keeps the volume of its previous voice, so the new one is set before any sample is
  // mixed.
  mix->Volume(channel, MixerVolume(volume));
  if (mix->PlayChannelTimed(channel, chunk, loop && skip == 0 ? -1 : 0, -1) < 0) {
    Log::Error("audio: '" + clip.resource() + "' could not start: " + SDL_GetError());
    voices_.erase(id);
    return 0;
  }
  // Claimed only after the play succeeded, so a failed start leaves the channel free.
  owners_[static_cast<size_t>(channel)] = id;
  return id;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) mix->Volume(it->second.channel, MixerVolume(volume));
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Halting comes first, since erasing the voice frees the chunk the mixer may be reading.
  mix->HaltChannel(it->second.channel);
  owners_[static_cast<size_t>(it->second.channel)] = 0;
  voices_.erase(it);
}

bool SdlAudioBackend::Finished(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return true;
  // A loop waiting for Update to restart it is silent but not finished.
  return !it->second.loopAfterPart && mix->Playing(it->second.channel) == 0;
}

void SdlAudioBackend::Update() {
  // Loops restart before the quiet check, so a voice between its part and the whole clip does not
  // count as silence.
  for (auto& [id, v] : voices_) {
    if (v.loopAfterPart && mix->Playing(v.channel) == 0) {
      v.loopAfterPart = false;
      mix->PlayChannelTimed(v.channel, &v.sound->whole, -1, -1);
    }
  }
  if (resting_ || device_ == 0) return;
  if (mix->Playing(-1) > 0) {
    quietUpdates_ = 0;
  } else if (++quietUpdates_ >= kRestAfterQuietUpdates) {
    SDL_PauseAudioDevice(device_, 1);
    resting_ = true;
  }
}

void SdlAudioBackend::Wake() {
  // Reset even when the device is awake, so a sound too short to be seen by Update still gets the
  // full count of quiet frames to drain.
  quietUpdates_ = 0;
  if (!resting_) return;
  SDL_PauseAudioDevice(device_, 0);
  resting_ = false;
}

std::size_t SdlAudioBackend::heldBytes() const {
  std::size_t bytes = 0;
  // Capacity rather than size, to count the memory really reserved. Entries stay for the backend's
  // lifetime.
  for (const auto& [clip, sound] : sounds_) bytes += sound->pcm.capacity();
  return bytes;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1 : it->second.channel;
}

int SdlAudioBackend::MixerVolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  // Passing -1 reads the channel volume without changing it.
  return it == voices_.end() ? -1 : mix->Volume(it->second.channel, -1);
}

}  // namespace engine
