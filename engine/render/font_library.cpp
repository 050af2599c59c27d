/*
 * Finds one font file through fontconfig and keeps a single SDL_ttf handle on it, which is
 * adjusted for each request. The search runs on the first call to available or Get, and the file
 * is opened by the first Get that passes. A failure leaves file_ empty, which makes available
 * false and Get return null until Reset discards the object.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

FontLibrary* instance = nullptr;

}  // namespace

FontLibrary& FontLibrary::Instance() {
  if (!instance) instance = new FontLibrary();
  return *instance;
}

void FontLibrary::Reset() {
  // The destructor closes the font, so pointers handed out by Get are dead after this.
  delete instance;
  instance = nullptr;
}

FontLibrary::~FontLibrary() {
  // The font must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  if (font_) TTF_CloseFont(font_);
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::Find() {
  // Set before the first early return, so a failed search is not repeated and its error is logged
  // once.
  searched_ = true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text is off: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  ttfReady_ = true;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    Log::Error("text is off: fontconfig could not load its configuration");
    return false;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The match is the closest font, not necessarily one of the requested families, which is why its
  // characters are checked below.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  bool found = false;
  if (match) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      // The path belongs to match, which is destroyed below, so it is copied here.
      file_ = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex_ = index;
      found = true;
      FcCharSet* chars = nullptr;
      // U+4E2D: a common Chinese character; without it the game's Chinese texts show as boxes.
      if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && !FcCharSetHasChar(chars, 0x4E2D)) {
        Log::Warning("the font " + file_ + " has no Chinese characters; install fonts-wqy-microhei");
      }
    }
    FcPatternDestroy(match);
  }
  FcConfigDestroy(config);
  if (!found) {
    Log::Error("text is off: fontconfig found no sans font (install fonts-wqy-microhei)");
    return false;
  }
  return true;
}

bool FontLibrary::available() {
  if (!searched_) Find();
  return !file_.empty() && ttfReady_;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, int outline) {
  if (!available()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  // Limited by the already clamped size: a request for size 2 with outline 9 becomes size 4 with
  // outline 4.
  outline = std::clamp(outline, 0, pixelSize);
  if (!font_) {
    font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, faceIndex_);
    if (!font_) {
      Log::Error("text is off: the font " + file_ + " could not be opened: " + TTF_GetError());
      // With file_ empty, later calls stop at available, so the open is not retried and the error
      // is not repeated.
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
  // A newly opened font is plain and has no outline, matching the initial bold_ and outline_, so
  // the first request sets only what differs.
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
