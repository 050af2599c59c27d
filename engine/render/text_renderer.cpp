#include "engine/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

// Too-tall text shrinks in steps down to this share of its size, then overflows.
constexpr float kShrinkStep = 0.92f;
constexpr float kMinShrink = 0.6f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

int OutlineFor(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize / 16.0f))); }

SDL_Texture* RenderLine(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int& w, int& h) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  w = surface->w;
  h = surface->h;
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

}  // namespace

TextRenderer::~TextRenderer() {
  for (Block& b : blocks_) Free(b);
}

void TextRenderer::Free(Block& block) {
  for (Line& l : block.lines) {
    if (l.fill) SDL_DestroyTexture(l.fill);
    if (l.outline) SDL_DestroyTexture(l.outline);
  }
  block.lines.clear();
}

bool TextRenderer::Layout(const DrawText& t, int boxWidth, int boxHeight, Block& block) {
  FontLibrary& fonts = FontLibrary::Instance();
  int requested = static_cast<int>(std::lround(t.fontSize));
  int size = requested;
  int smallest = std::max(FontLibrary::kMinSize, static_cast<int>(requested * kMinShrink));
  std::vector<std::string> lines;
  TTF_Font* font = nullptr;
  while (true) {
    font = fonts.Get(size, t.bold);
    if (!font) return false;
    auto measure = [font](std::string_view s) {
      int w = 0, h = 0;
      std::string line(s);
      if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
      return w;
    };
    lines = TextLayout::Wrap(t.text, boxWidth, t.wrap, measure);
    int height = static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
    if (boxHeight <= 0 || height <= boxHeight || size <= smallest) break;
    size = std::max(smallest, std::min(size - 1, static_cast<int>(size * kShrinkStep)));
  }
  block.lineSkip = TTF_FontLineSkip(font);
  bool outlined = t.outline.a > 0;
  block.outline = outlined ? OutlineFor(size) : 0;
  for (const std::string& text : lines) {
    Line line;
    if (!text.empty()) {
      // Fetched again per use: the library sets its one font to each request in turn.
      line.fill = RenderLine(renderer_, fonts.Get(size, t.bold), text, line.width, line.height);
      if (outlined) {
        int ow = 0, oh = 0;
        if (TTF_Font* of = fonts.Get(size, t.bold, block.outline)) line.outline = RenderLine(renderer_, of, text, ow, oh);
        block.pixels += static_cast<std::size_t>(ow) * oh;
      }
      block.pixels += static_cast<std::size_t>(line.width) * line.height;
    }
    block.lines.push_back(line);
  }
  return true;
}

const TextRenderer::Block* TextRenderer::Find(const DrawText& t, int boxWidth, int boxHeight) {
  // Built in a kept buffer: a steady text finds its block without allocating.
  std::string& key = key_;
  key.assign(t.text);
  key += '\0';
  auto number = [&key](long v) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    key.append(digits, end);
  };
  number(std::lround(t.fontSize));
  key += t.bold ? 'b' : 'r';
  key += t.outline.a > 0 ? 'o' : '-';
  if (t.wrap) number(boxWidth);
  else key += 'n';
  key += 'x';
  number(boxHeight);
  auto it = index_.find(key);
  if (it != index_.end()) {
    blocks_.splice(blocks_.begin(), blocks_, it->second);
    blocks_.front().usedInFrame = frame_;
    return &blocks_.front();
  }
  Block block;
  block.key = key;
  ++layouts_;
  if (!Layout(t, t.wrap ? boxWidth : 0, boxHeight, block)) {
    Free(block);
    return nullptr;
  }
  block.usedInFrame = frame_;
  pixels_ += block.pixels;
  blocks_.push_front(std::move(block));
  index_[key] = blocks_.begin();
  // Least recently used first; the blocks of this frame (at the front) all stay.
  while (blocks_.size() > 1 && (blocks_.size() > kMaxBlocks || pixels_ > maxPixels_) &&
         blocks_.back().usedInFrame != frame_) {
    Block& old = blocks_.back();
    pixels_ -= old.pixels;
    index_.erase(old.key);
    Free(old);
    blocks_.pop_back();
  }
  return &blocks_.front();
}

void TextRenderer::Draw(const DrawText& t) {
  if (t.text.empty() || t.fontSize <= 0 || t.color.a <= 0) return;
  const Rect& r = t.screenRect;
  int boxWidth = static_cast<int>(std::floor(r.width));
  int boxHeight = static_cast<int>(std::floor(r.height));
  const Block* block = Find(t, boxWidth, boxHeight);
  if (!block) return;
  float total = static_cast<float>(block->lines.size() * block->lineSkip);
  int anchor = static_cast<int>(t.alignment);
  int row = anchor / 3, column = anchor % 3;  // upper/middle/lower, left/centre/right
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) / 2 : r.y + r.height - total;
  // Inside a mask the lines are cut to it, and the lines wholly outside are not drawn at all.
  SDL_Rect previousClip{};
  bool hadClip = false;
  if (t.clipped) {
    hadClip = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (hadClip) SDL_RenderGetClipRect(renderer_, &previousClip);
    SDL_Rect clip{static_cast<int>(std::floor(t.clip.x)), static_cast<int>(std::floor(t.clip.y)),
                  static_cast<int>(std::ceil(t.clip.width)), static_cast<int>(std::ceil(t.clip.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
  }
  for (const Line& line : block->lines) {
    bool outside = t.clipped && (y + static_cast<float>(line.height) + block->outline < t.clip.y ||
                                 y - block->outline > t.clip.y + t.clip.height);
    if (line.fill && !outside) {
      float w = static_cast<float>(line.width);
      float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
      x = std::round(x);
      float top = std::round(y);
      if (line.outline) {
        int ow = 0, oh = 0;
        SDL_QueryTexture(line.outline, nullptr, nullptr, &ow, &oh);
        float o = static_cast<float>(block->outline);
        SDL_FRect dst{x - o, top - o, static_cast<float>(ow), static_cast<float>(oh)};
        Tint(line.outline, t.outline.WithAlpha(t.outline.a * t.color.a));
        SDL_RenderCopyF(renderer_, line.outline, nullptr, &dst);
      }
      SDL_FRect dst{x, top, w, static_cast<float>(line.height)};
      Tint(line.fill, t.color);
      SDL_RenderCopyF(renderer_, line.fill, nullptr, &dst);
    }
    y += static_cast<float>(block->lineSkip);
  }
  if (t.clipped) SDL_RenderSetClipRect(renderer_, hadClip ? &previousClip : nullptr);
}

}  // namespace engine
