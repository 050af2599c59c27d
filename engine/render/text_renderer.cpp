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

// An outlined line holds its outline's opacity against the fill's, so it fades as one image.
float OutlineShare(const DrawText& t) { return t.color.a > 0 ? Clamp01(t.outline.a / t.color.a) : 0.0f; }

int OutlineFor(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize / 16.0f))); }

SDL_Surface* RenderWhite(TTF_Font* font, const std::string& text) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Lays the fill (white coverage, `fill` pixels) over the outline (white coverage, `border` pixels
// larger on each side) in their own colours, in place in the outline's surface: the picture that
// drawing the outline tinted and then the fill tinted over it gives, as one straight-alpha image.
void ComposeOver(SDL_Surface* outline, const SDL_Surface* fill, int border, Color outlineColor, Color fillColor) {
  const float oa = Clamp01(outlineColor.a);
  const float orgb[3] = {Clamp01(outlineColor.r), Clamp01(outlineColor.g), Clamp01(outlineColor.b)};
  const float frgb[3] = {Clamp01(fillColor.r), Clamp01(fillColor.g), Clamp01(fillColor.b)};
  for (int y = 0; y < outline->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(outline->pixels) + y * outline->pitch);
    int fy = y - border;
    const Uint32* fillRow = fy >= 0 && fy < fill->h
                                ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(fill->pixels) + fy * fill->pitch)
                                : nullptr;
    for (int x = 0; x < outline->w; ++x) {
      int fx = x - border;
      float under = static_cast<float>(row[x] >> 24) / 255.0f * oa;
      float over = fillRow && fx >= 0 && fx < fill->w ? static_cast<float>(fillRow[fx] >> 24) / 255.0f : 0.0f;
      float alpha = over + under * (1.0f - over);
      Uint32 out = 0;
      if (alpha > 0.0f) {
        out = static_cast<Uint32>(std::lround(alpha * 255.0f)) << 24;
        for (int c = 0; c < 3; ++c) {
          float v = (frgb[c] * over + orgb[c] * under * (1.0f - over)) / alpha;
          out |= static_cast<Uint32>(std::lround(Clamp01(v) * 255.0f)) << (16 - 8 * c);
        }
      }
      row[x] = out;
    }
  }
}

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

}  // namespace

void TextRenderer::BeginFrame() {
  // What was not drawn in the last frame goes once it has been idle for a while, or sooner when
  // the idle blocks hold more pixels than the most any frame has drawn (a counter's old values).
  mostDrawn_ = std::max(mostDrawn_, drawn_);
  lastFrame_ = drawn_;
  drawn_ = 0;
  ++frame_;
  while (!blocks_.empty() && blocks_.back().usedInFrame + 1 < frame_) {
    std::size_t idle = pixels_ - lastFrame_;
    if (blocks_.back().usedInFrame + kIdleFrames >= frame_ && idle <= mostDrawn_) break;
    PutOutOldest();
  }
}

void TextRenderer::PutOutOldest() {
  Block& old = blocks_.back();
  pixels_ -= old.pixels;
  index_.erase(old.key);
  Free(old);
  blocks_.pop_back();
}

TextRenderer::~TextRenderer() {
  for (Block& b : blocks_) Free(b);
}

void TextRenderer::Free(Block& block) {
  for (Line& l : block.lines) {
    if (l.texture) SDL_DestroyTexture(l.texture);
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
      SDL_Surface* fill = RenderWhite(fonts.Get(size, t.bold), text);
      SDL_Surface* picture = fill;
      if (fill) {
        line.width = fill->w;
        line.height = fill->h;
        if (outlined) {
          // One texture per line: the outline with the fill laid over it in their colours.
          TTF_Font* of = fonts.Get(size, t.bold, block.outline);
          SDL_Surface* outline = of ? RenderWhite(of, text) : nullptr;
          if (outline) {
            ComposeOver(outline, fill, block.outline, t.outline.WithAlpha(OutlineShare(t)), t.color);
            picture = outline;
          }
        }
        line.texture = Upload(renderer_, picture);
        line.textureWidth = picture->w;
        line.textureHeight = picture->h;
        line.border = picture == fill ? 0 : block.outline;
        line.tinted = picture == fill;
        block.pixels += static_cast<std::size_t>(picture->w) * picture->h;
        if (picture != fill) SDL_FreeSurface(picture);
        SDL_FreeSurface(fill);
      }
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
  if (t.outline.a > 0) {
    // An outlined line holds its colours; a plain one is white, tinted as it is drawn.
    key += 'o';
    for (float c : {t.color.r, t.color.g, t.color.b, t.outline.r, t.outline.g, t.outline.b, OutlineShare(t)}) {
      key += static_cast<char>(Channel(c));
    }
  } else {
    key += '-';
  }
  if (t.wrap) number(boxWidth);
  else key += 'n';
  key += 'x';
  number(boxHeight);
  auto it = index_.find(key);
  if (it != index_.end()) {
    blocks_.splice(blocks_.begin(), blocks_, it->second);
    if (blocks_.front().usedInFrame != frame_) drawn_ += blocks_.front().pixels;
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
  drawn_ += block.pixels;
  blocks_.push_front(std::move(block));
  index_[key] = blocks_.begin();
  // Least recently used first; the blocks of this frame (at the front) all stay.
  while (blocks_.size() > 1 && (blocks_.size() > kMaxBlocks || pixels_ > maxPixels_) &&
         blocks_.back().usedInFrame != frame_) {
    PutOutOldest();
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
    if (line.texture && !outside) {
      float w = static_cast<float>(line.width);
      float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
      x = std::round(x);
      float top = std::round(y);
      float o = static_cast<float>(line.border);
      SDL_FRect dst{x - o, top - o, static_cast<float>(line.textureWidth), static_cast<float>(line.textureHeight)};
      Tint(line.texture, line.tinted ? t.color : Color::White().WithAlpha(t.color.a));
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    }
    y += static_cast<float>(block->lineSkip);
  }
  if (t.clipped) SDL_RenderSetClipRect(renderer_, hadClip ? &previousClip : nullptr);
}

}  // namespace engine
