#pragma once
// Draws text items on one SDL renderer. A laid-out block is cached by text, size, weight, outline
// and box, so steady texts cost no font work. A plain line is one white texture, tinted at draw
// time; an outlined line is one texture too, its outline and fill laid together in their colours
// before the upload (its key holds those colours and the outline's opacity against the fill's;
// the whole line fades with the fill's alpha). The cache is bounded by count and by pixels, least
// recently used first out. At a frame's start a block not drawn for kIdleFrames frames goes, and
// so do the oldest blocks not drawn in the last frame while they hold more pixels than the most
// text any frame has drawn: the old values of a counter do not pile up. Blocks drawn in the current frame are never put
// out: a text larger than the whole budget (a long policy) is laid out once and stays while it is
// on screen, however other texts come and go around it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer, std::size_t maxPixels = kMaxPixels)
      : renderer_(renderer), maxPixels_(maxPixels) {}
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Starts a frame: what was drawn before it may be put out again.
  void BeginFrame();
  void Draw(const DrawText& text);
  std::size_t cachedBlocks() const { return blocks_.size(); }
  std::size_t layouts() const { return layouts_; }  // blocks laid out so far

  static constexpr std::size_t kMaxBlocks = 256;
  static constexpr std::size_t kMaxPixels = 16u << 20;
  static constexpr std::uint64_t kIdleFrames = 120;  // two seconds at 60 frames a second
  std::size_t cachedPixels() const { return pixels_; }

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;                 // the fill's, which the alignment places
    int textureWidth = 0, textureHeight = 0;   // with the outline around it, when there is one
    int border = 0;                            // pixels of outline on each side
    bool tinted = true;                        // white, coloured as drawn; else holds its colours
  };
  struct Block {
    std::string key;
    std::vector<Line> lines;
    int lineSkip = 0;
    int outline = 0;  // pixels
    std::size_t pixels = 0;
    std::uint64_t usedInFrame = 0;
  };

  const Block* Find(const DrawText& text, int boxWidth, int boxHeight);
  bool Layout(const DrawText& text, int boxWidth, int boxHeight, Block& block);
  static void Free(Block& block);
  void PutOutOldest();

  SDL_Renderer* renderer_;
  std::list<Block> blocks_;  // most recently used first
  std::unordered_map<std::string, std::list<Block>::iterator> index_;
  std::size_t pixels_ = 0;
  std::size_t drawn_ = 0;      // pixels of the blocks drawn in the current frame
  std::size_t lastFrame_ = 0;  // the same for the frame before
  std::size_t mostDrawn_ = 0;  // the most pixels one frame has drawn
  std::size_t maxPixels_;
  std::uint64_t frame_ = 1;
  std::size_t layouts_ = 0;
  std::string key_;  // the look-up key of the text being drawn
};

}  // namespace engine
