#pragma once
// Where the game's typeface is: found through fontconfig on the desktop (font_lookup.cpp), shipped
// with the page on the web (font_lookup_web.cpp).
#include <optional>
#include <string>

namespace engine {

struct FontFace {
  std::string file;
  int index = 0;  // the face within the file
};

// Nullopt, with the reason logged, when there is no usable face.
std::optional<FontFace> FindGameFont();

}  // namespace engine
