// The desktop's typeface, through fontconfig: a sans face that covers Chinese (WenQuanYi Micro Hei
// when present).
#include "engine/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/log.h"

namespace engine {

std::optional<FontFace> FindGameFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    Log::Error("text is off: fontconfig could not load its configuration");
    return std::nullopt;
  }
  FcPattern* pattern = FcPatternCreate();
  // The order of the families is their preference: the generic one is a fallback for machines
  // without the named face.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  // The pattern keeps its own copy of the language set, so this one can be freed here.
  FcLangSetDestroy(langs);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
  // rules, then defaults for what is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // This gives the nearest font, not necessarily one that meets every wish, hence the character
  // check below.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<FontFace> found;
  if (match) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      // The path belongs to the match, so it is copied into the string before the match is
      // destroyed. Index 0 stands if the match names none.
      found = FontFace{reinterpret_cast<const char*>(path), 0};
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found->index = index;
      FcCharSet* chars = nullptr;
      // U+4E2D: a common Chinese character; without it the game's Chinese texts show as boxes.
      if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && !FcCharSetHasChar(chars, 0x4E2D)) {
        Log::Warning("the font " + found->file + " has no Chinese characters; install fonts-wqy-microhei");
      }
    }
    FcPatternDestroy(match);
  }
  FcConfigDestroy(config);
  if (!found) Log::Error("text is off: fontconfig found no sans font (install fonts-wqy-microhei)");
  return found;
}

}  // namespace engine
