// The web's typeface comes with the page in two cuts of the desktop's face
// (scripts/web/prepare_assets.py): the game's own characters in the first package, and the common
// Chinese characters besides, for texts the host sends, fetched by the page after the first frame.
// When that one has come, the page calls deckhand_font_arrived(): the face is opened again from
// it (the game's characters look the same in both; texts drawn before keep their pictures).
#include <emscripten/emscripten.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/font_library.h"
#include "engine/render/font_lookup.h"

namespace engine {
namespace {
constexpr const char* kGameFont = "/fonts/deckhand.ttf";
constexpr const char* kCommonFont = "/fonts/deckhand-common.ttf";
}  // namespace

std::optional<FontFace> FindGameFont() {
  std::error_code ec;
  if (std::filesystem::is_regular_file(kCommonFont, ec)) return FontFace{kCommonFont, 0};
  if (std::filesystem::is_regular_file(kGameFont, ec)) return FontFace{kGameFont, 0};
  Log::Error(std::string("text is off: the page's typeface ") + kGameFont + " is missing");
  return std::nullopt;
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void deckhand_font_arrived() {
  // Between frames: nothing holds the face now.
  engine::FontLibrary::Reset();
  engine::Log::Info("the typeface with the common Chinese characters is in use");
}
