#pragma once
// The game's one typeface, found by engine/render/font_lookup.h (a sans face that covers Chinese; WenQuanYi
// Micro Hei when present). Process-wide. The face is opened once and set to each request's pixel
// size, weight and outline: a face of a Chinese font holds megabytes of tables and caches, so one
// per size would cost more memory than the text itself.
#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  static FontLibrary& Instance();
  // Closes every font; the next request looks the face up again.
  static void Reset();

  // Null when no usable font exists (logged once). `outline` is the outline thickness in pixels.
  // The font is set for this request until the next Get: use it before asking for another size.
  TTF_Font* Get(int pixelSize, bool bold, int outline = 0);
  bool available();
  const std::string& file() const { return file_; }

  static constexpr int kMinSize = 4;
  static constexpr int kMaxSize = 400;

 private:
  FontLibrary() = default;
  ~FontLibrary();
  bool Find();

  bool searched_ = false;
  bool ttfReady_ = false;
  std::string file_;
  int faceIndex_ = 0;
  TTF_Font* font_ = nullptr;  // opened by the first Get
  int size_ = 0;              // what font_ is set to
  bool bold_ = false;
  int outline_ = 0;
};

}  // namespace engine
