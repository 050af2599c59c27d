// The web's typeface: shipped in the page's first package (scripts/web/prepare_assets.py cuts the
// desktop's face down to the characters the game's texts use and the common Chinese ones).
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/font_lookup.h"

namespace engine {

std::optional<FontFace> FindGameFont() {
  const char* file = "/fonts/deckhand.ttf";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error(std::string("text is off: the page's typeface ") + file + " is missing");
    return std::nullopt;
  }
  return FontFace{file, 0};
}

}  // namespace engine
