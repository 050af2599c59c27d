#pragma once
// Audio clips: decoded PCM of a sound file, loaded by resource path ("Sounds/BGM" is
// assets/sounds/BGM.wav) and cached. A clip is a cheap handle; copies share the samples.
// A missing file gives the empty clip, which plays nothing and says nothing: the game asks for
// sounds that a build may leave out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/setting_codecs.h"

namespace engine {

// Samples exactly as the file holds them; each backend converts them to its own format.
struct AudioClipData {
  std::string resource;  // "Sounds/BGM"
  std::string name;      // "BGM"
  std::uint16_t sdlFormat = 0;  // SDL_AudioFormat of `samples`
  int channels = 0;
  int frequency = 0;
  std::vector<std::uint8_t> samples;
  float length = 0;  // seconds
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}

  // Cached by resource path; the empty clip when there is no such file. A file that is there but
  // cannot be decoded is a data fault: one error line, then the empty clip.
  static AudioClip Load(const std::string& resource);
  static void ClearCache();

  explicit operator bool() const { return data_ != nullptr; }
  const AudioClipData* data() const { return data_.get(); }
  const std::shared_ptr<const AudioClipData>& shared() const { return data_; }
  const std::string& resource() const;
  const std::string& name() const;
  float length() const { return data_ ? data_->length : 0; }
  // "BGM (AudioClip)"; empty for the empty clip, as an absent clip prints.
  std::string ToString() const;

  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<const AudioClipData> data_;
};

// Clips in data files are resource paths (or null). A path with no file behind it stops the load:
// unlike a call from code, a data file naming a sound that is not there is a typo.
template <>
struct SettingCodec<AudioClip> {
  static std::string Kind() { return "sound resource path"; }
  static void Read(const Json& j, AudioClip& v, LoadContext& ctx);
  static Json Write(const AudioClip& v) { return v ? Json(v.resource()) : Json(nullptr); }
  static std::optional<double> Number(const AudioClip&) { return std::nullopt; }
};

}  // namespace engine
