#pragma once
// One renderer's textures of pictures, uploaded on first use and kept while they are drawn.
//
// Textures of screens that were left go: after a scene load (ScreenLeft), those the next frame
// does not draw are freed (before it uploads its own pictures when the renderer marks what it
// will draw with Keep and sweeps first, else right after it); one not drawn for kGraceSeconds is freed at the next
// sweep (each drawn frame, and the renderer's rests between them); and when an upload would take
// the textures over their budget (a quarter more than the most one frame has drawn), those not
// drawn for kBudgetGraceSeconds go first, least recently drawn first. The picture stays (as its
// encoded bytes, in the sprite cache), so a second visit decodes and uploads it again. Textures
// of pictures nobody holds any more go at the sweep.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
 public:
  static constexpr double kGraceSeconds = 3.0;
  static constexpr double kBudgetGraceSeconds = 0.5;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Starts a frame drawn at `now` (seconds on any steady clock).
  void BeginFrame(double now);
  // Null when the picture has no pixels or the upload failed (logged once per picture).
  SDL_Texture* Get(const std::shared_ptr<Picture>& picture);
  // Counts a picture this frame will draw as drawn, uploading nothing.
  void Keep(const Picture& picture);
  // Lets each picture's CPU pixels go once its texture exists (they are decoded again from the
  // picture's bytes if anything asks). Off by default: a short-lived software renderer (a
  // screenshot) would only decode them again next time.
  void SetReleasePixels(bool release) { releasePixels_ = release; }
  // Frees the textures not drawn for kGraceSeconds, those of pictures nobody holds, and once the
  // first frame after ScreenLeft was drawn, those it did not draw.
  void Sweep(double now);
  // The screen changed: what the next frame does not draw is the old screen's.
  void ScreenLeft() { screenFrame_ = frame_ + 1; }
  // Whether the first frame since ScreenLeft was drawn and its sweep is still to come.
  bool leftScreenDue() const { return screenFrame_ != 0 && frame_ >= screenFrame_; }
  std::size_t size() const { return entries_.size(); }
  // Bytes of pixels the textures hold now (four a pixel).
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::weak_ptr<Picture> picture;
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    double drawnAt = 0;
    std::uint64_t drawnFrame = 0;
  };
  void Free(std::unordered_map<std::uint64_t, Entry>::iterator it);
  // Frees long-undrawn textures, oldest first, until `incoming` more bytes fit the budget.
  void MakeRoom(std::size_t incoming);

  SDL_Renderer* renderer_;
  bool releasePixels_ = false;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::size_t bytes_ = 0;
  std::size_t frameBytes_ = 0, mostFrameBytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t screenFrame_ = 0;  // the first frame of the screen now shown; 0: none left
  double now_ = 0;
};

}  // namespace engine
