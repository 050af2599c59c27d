#pragma once
// One renderer's textures of pictures, uploaded on first use and kept while the picture lives.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the picture has no pixels or the upload failed (logged once per picture).
  SDL_Texture* Get(const std::shared_ptr<Picture>& picture);
  // Lets each picture's CPU pixels go once its texture exists (they are decoded again from the
  // picture's bytes if anything asks). Off by default: a short-lived software renderer (a
  // screenshot) would only decode them again next time.
  void SetReleasePixels(bool release) { releasePixels_ = release; }
  // Frees the textures of pictures nobody holds any more.
  void DropUnused();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Picture> picture;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  bool releasePixels_ = false;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
