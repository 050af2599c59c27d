/*
 * Turns pictures into textures the first time they are asked for and decides when each texture is
 * destroyed. BeginFrame sets the frame number and clock that Get and Keep stamp on entries, and
 * MakeRoom and Sweep later judge entries by those stamps. The byte totals must follow each
 * insertion and Free, since the budget is reckoned from them.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
}

void TextureCache::BeginFrame(double now) {
  // The peak is taken before the counter is cleared; it never falls, so neither does the budget.
  mostFrameBytes_ = std::max(mostFrameBytes_, frameBytes_);
  frameBytes_ = 0;
  ++frame_;
  now_ = now;
}

void TextureCache::Keep(const Picture& picture) {
  auto it = entries_.find(picture.id());
  if (it == entries_.end()) return;
  Entry& e = it->second;
  // The first draw in a frame stamps the entry, so its bytes count once however often it is drawn.
  if (e.drawnFrame != frame_) {
    e.drawnFrame = frame_;
    frameBytes_ += e.bytes;
  }
  e.drawnAt = now_;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Picture>& picture) {
  if (!picture) return nullptr;
  auto it = entries_.find(picture->id());
  if (it != entries_.end()) {
    Keep(*picture);
    return it->second.texture;
  }
  SDL_Surface* pixels = picture->surface();
  if (!pixels) return nullptr;
  std::size_t bytes = static_cast<std::size_t>(pixels->w) * static_cast<std::size_t>(pixels->h) * 4;
  MakeRoom(bytes);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    Log::Error("picture '" + picture->name() + "' could not be uploaded: " + SDL_GetError());
    // A null entry counts no bytes, so Free later subtracts nothing for it.
    bytes = 0;
  }
  // A failed upload is remembered as null so that it is not retried every frame.
  entries_[picture->id()] = {picture, texture, bytes, now_, frame_};
  bytes_ += bytes;
  frameBytes_ += bytes;
  if (texture && releasePixels_) picture->ReleasePixels();
  return texture;
}

void TextureCache::Free(std::unordered_map<std::uint64_t, Entry>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  bytes_ -= it->second.bytes;
  entries_.erase(it);
}

void TextureCache::MakeRoom(std::size_t incoming) {
  // With a peak of 800 bytes, 300 drawn so far and 100 incoming, the budget is 800 / 4 * 5 = 1000.
  const std::size_t budget = std::max(mostFrameBytes_, frameBytes_ + incoming) / 4 * 5;
  while (bytes_ + incoming > budget) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      const Entry& e = it->second;
      bool leftBehind = screenFrame_ != 0 && e.drawnFrame < screenFrame_;
      // Null entries would free no bytes. Textures of the screen that was left get no grace, even
      // if drawn a moment ago.
      if (!e.texture || (!leftBehind && now_ - e.drawnAt < kBudgetGraceSeconds)) continue;
      if (oldest == entries_.end() || e.drawnAt < oldest->second.drawnAt) oldest = it;
    }
    if (oldest == entries_.end()) return;  // everything was drawn just now: over budget it is
    Free(oldest);
  }
}

void TextureCache::Sweep(double now) {
  const bool screenLeft = leftScreenDue();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Taken first, because Free erases the entry and with it this iterator.
    auto next = std::next(it);
    const Entry& e = it->second;
    bool leftBehind = screenLeft && e.drawnFrame < screenFrame_;
    if (e.picture.expired() || (e.texture && (leftBehind || now - e.drawnAt > kGraceSeconds))) Free(it);
    it = next;
  }
  if (screenLeft) screenFrame_ = 0;
}

}  // namespace engine
