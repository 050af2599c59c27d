/*
 * Turns a resource path into a decoded clip shared by handle. Load answers from one process-wide
 * map; on a miss it resolves the path, decodes the WAV whole and stores the result, the empty clip
 * included. The data-file codec uses the same Load but reports a failure where Load would give the
 * empty clip. The registrations at the end empty the map through ClearCache.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <map>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

// Far above any sound of the game; keeps a stray huge file from eating the memory.
constexpr std::uintmax_t kMaxClipFileBytes = 64u << 20;

std::map<std::string, AudioClip>& Cache() {
  static std::map<std::string, AudioClip> cache;
  return cache;
}

std::string BaseName(const std::string& resource) {
  auto slash = resource.rfind('/');
  return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

AudioClip Decode(const std::string& resource, const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxClipFileBytes) {
    Log::Error("sound '" + resource + "' (" + file.string() + ") is not usable: " +
               (ec ? ec.message() : "larger than " + std::to_string(kMaxClipFileBytes >> 20) + " MiB"));
    return {};
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) {
    Log::Error("sound '" + resource + "' (" + file.string() + ") cannot be decoded: " + SDL_GetError());
    return {};
  }
  auto data = std::make_shared<AudioClipData>();
  data->resource = resource;
  data->name = BaseName(resource);
  data->sdlFormat = spec.format;
  data->channels = spec.channels;
  data->frequency = spec.freq;
  data->samples.assign(buffer, buffer + bytes);
  SDL_FreeWAV(buffer);
  // A frame is one sample per channel: 16-bit stereo takes 16 / 8 * 2 = 4 bytes, so 176400 bytes
  // at 44100 Hz are 44100 frames, 1 second. A trailing partial frame is dropped; a zero frame size
  // or rate leaves the length 0.
  int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes > 0 && spec.freq > 0) {
    data->length = static_cast<float>(static_cast<double>(bytes / frameBytes) / spec.freq);
  }
  return AudioClip(std::move(data));
}

}  // namespace

AudioClip AudioClip::Load(const std::string& resource) {
  auto it = Cache().find(resource);
  if (it != Cache().end()) return it->second;
  AudioClip clip;
  if (auto file = Resources::FileFor(resource, {".wav"})) clip = Decode(resource, *file);
  // The empty clip is stored too, so a missing or broken sound is not looked up or logged again
  // until the cache is cleared.
  Cache().emplace(resource, clip);
  return clip;
}

// Handles held elsewhere keep their samples. A clip loaded again afterwards has new data, so it
// compares unequal to them.
void AudioClip::ClearCache() { Cache().clear(); }

const std::string& AudioClip::resource() const {
  static const std::string none;
  return data_ ? data_->resource : none;
}

const std::string& AudioClip::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

std::string AudioClip::ToString() const { return data_ ? data_->name + " (AudioClip)" : std::string(); }

void SettingCodec<AudioClip>::Read(const Json& j, AudioClip& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a sound resource path, got " + JsonKindName(j));
  std::string resource = j.get<std::string>();
  // Load gives the empty clip for a missing and for an undecodable file alike; asking for the file
  // first tells the two apart.
  if (!Resources::FileFor(resource, {".wav"})) ctx.Fail("no sound at resource path '" + resource + "'");
  v = AudioClip::Load(resource);
  if (!v) ctx.Fail("sound '" + resource + "' cannot be decoded");
}

namespace {
const ResetRegistration audioClipCacheReset("AudioClip cache", [] { AudioClip::ClearCache(); });
const Resources::CacheRegistration clipsByPath([] { AudioClip::ClearCache(); });
}  // namespace

}  // namespace engine
