/*
 * Finds the game's typeface on first use, opens it at the first request, then switches that single
 * font between sizes, weights and outlines. Get() goes through available(), which runs Find()
 * once, and compares the request with the remembered settings so that only differences reach
 * SDL_ttf. After a failure the file name is empty, and requests return null until Reset() discards
 * the instance.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font_lookup.h"

namespace engine {
namespace {

FontLibrary* instance = nullptr;

}  // namespace

FontLibrary& FontLibrary::Instance() {
  if (!instance) instance = new FontLibrary();
  return *instance;
}

void FontLibrary::Reset() {
  delete instance;
  instance = nullptr;
}

FontLibrary::~FontLibrary() {
  // The font has to be closed while SDL_ttf is still running, so TTF_Quit comes last.
  if (font_) TTF_CloseFont(font_);
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::Find() {
  // Set before the search, so a failed one is not repeated and logged again for each text.
  searched_ = true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text is off: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  ttfReady_ = true;
  std::optional<FontFace> face = FindGameFont();
  if (!face) return false;
  file_ = face->file;
  faceIndex_ = face->index;
  return true;
}

bool FontLibrary::available() {
  if (!searched_) Find();
  return !file_.empty() && ttfReady_;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, int outline) {
  if (!available()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  // Clamped after the size, whose final value is the limit: size 2 with outline 10 becomes size 4
  // with outline 4.
  outline = std::clamp(outline, 0, pixelSize);
  if (!font_) {
    font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, faceIndex_);
    if (!font_) {
      Log::Error("text is off: the font " + file_ + " could not be opened: " + TTF_GetError());
      file_.clear();
      return nullptr;
    }
    size_ = pixelSize;
  }
  // Each change empties the font's glyph cache; text blocks are cached as textures, so this
  // happens when a text is laid out, not every frame.
  if (size_ != pixelSize) {
    if (TTF_SetFontSize(font_, pixelSize) != 0) {
      Log::Error("text is off: the font " + file_ + " cannot be set to " + std::to_string(pixelSize) +
                 " px: " + TTF_GetError());
      TTF_CloseFont(font_);
      font_ = nullptr;
      file_.clear();
      return nullptr;
    }
    size_ = pixelSize;
  }
  if (bold_ != bold) {
    TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    bold_ = bold;
  }
  if (outline_ != outline) {
    TTF_SetFontOutline(font_, outline);
    outline_ = outline;
  }
  return font_;
}

}  // namespace engine
