/*
 * Uploads pictures to SDL textures on first request and answers later requests from a map keyed by
 * picture id. The cache owns the textures but holds the pictures weakly, so DropUnused can tell
 * which ones have expired.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Picture>& picture) {
  if (!picture) return nullptr;
  auto it = entries_.find(picture->id());
  if (it != entries_.end()) return it->second.texture;
  SDL_Surface* pixels = picture->surface();
  // Nothing is stored here, so a picture without a surface is asked again on the next call.
  if (!pixels) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    Log::Error("picture '" + picture->name() + "' could not be uploaded: " + SDL_GetError());
  }
  // A failed upload is remembered as null so that it is not retried every frame.
  entries_[picture->id()] = {picture, texture};
  // Must follow the upload, which copies from the surface. After a failed upload the pixels stay.
  if (texture && releasePixels_) picture->ReleasePixels();
  return texture;
}

void TextureCache::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.picture.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
