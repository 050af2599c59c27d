#pragma once
// Sprites: a picture (pixels on the CPU side, uploaded to each renderer on first use) and the
// part of it to draw. Loaded by resource path ("Sprites/Boat" is assets/sprites/Boat.png) or
// made from decoded bytes (host pictures). A picture loaded from a file keeps its encoded bytes
// and decodes them on first use of its pixels: loading a scene, and a headless run, decode
// nothing; a renderer that holds the picture as a texture lets the pixels go again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/setting_codecs.h"

struct SDL_Surface;

namespace engine {

// Owns the pixels (RGBA32). Renderers cache their own textures keyed by `id`.
class Picture {
 public:
  Picture(SDL_Surface* surface, std::string name);  // takes ownership; the pixels stay
  // PNG or JPEG bytes whose header said `width` x `height` (checked against the caps by the
  // caller), decoded on first use of the pixels.
  Picture(std::string encoded, int width, int height, std::string name);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The size, known without decoding; 0 x 0 once the bytes proved undecodable.
  int width() const;
  int height() const;
  // The pixels, decoded now if they are not held; null when they cannot be decoded (said once
  // in the log) or the picture has none.
  SDL_Surface* surface() const;
  bool holdsPixels() const { return surface_ != nullptr; }
  // Lets the decoded pixels go when they can be decoded again (a renderer made its texture).
  void ReleasePixels();
  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }

 private:
  mutable SDL_Surface* surface_;
  std::string encoded_;  // empty: the pixels were handed over and are kept
  mutable int width_ = 0, height_ = 0;
  mutable bool failed_ = false;
  std::string name_;
  std::uint64_t id_;
};

struct Sprite {
  std::shared_ptr<Picture> picture;
  Rect rect;               // pixel rectangle inside the picture (y down, as in the file)
  Vec2 pivot{0.5f, 0.5f};  // normalised
  float pixelsPerUnit = 100;
  // Nine-slice border in pixels (left, bottom, right, top); all zero for a plain sprite.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  explicit operator bool() const { return picture != nullptr; }
  std::string name() const { return picture ? picture->name() : ""; }
  Vec2 sizeInUnits() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

class Sprites {
 public:
  // Cached by resource path; an empty sprite when the file is missing or unreadable (logged once).
  static Sprite Load(const std::string& resource);
  // Decodes PNG or JPEG bytes; empty when they are not a picture. Caps are the caller's job.
  static Sprite FromBytes(const std::uint8_t* data, std::size_t size, const std::string& name);
  static void ClearCache();
  // Decodes every picture loaded so far, as loading itself does not, and names those whose bytes
  // turn out unreadable (the data check). The pixels are let go again.
  static std::vector<std::string> Undecodable();
};

// Sprites in data files are resource paths; an optional object adds a nine-slice border:
//   "sprite": "Sprites/UI/Button"   or   { "path": "Sprites/UI/Frame", "border": [24, 24, 24, 24] }
// (the object may also give "pixelsPerUnit" and "pivot": [x, y]). A path that names no picture is
// a data fault, reported when the data is read.
template <>
struct SettingCodec<Sprite> {
  static std::string Kind() { return "sprite resource path"; }
  static void Read(const Json& j, Sprite& v, LoadContext& ctx);
  static Json Write(const Sprite& v);  // the path, or the object form when it sets more
  static std::optional<double> Number(const Sprite&) { return std::nullopt; }
};

}  // namespace engine
