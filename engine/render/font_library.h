#pragma once
// The game's one typeface, found through fontconfig (a sans face that covers Chinese; WenQuanYi
// Micro Hei when present), opened once per pixel size, weight and outline. Process-wide.
#include <cstdint>
#include <list>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  static FontLibrary& Instance();
  // Closes every font; the next request looks the face up again.
  static void Reset();

  // Null when no usable font exists (logged once). `outline` is the outline thickness in pixels.
  TTF_Font* Get(int pixelSize, bool bold, int outline = 0);
  bool available();
  const std::string& file() const { return file_; }

  static constexpr int kMinSize = 4;
  static constexpr int kMaxSize = 400;

 private:
  FontLibrary() = default;
  ~FontLibrary();
  bool Find();

  struct Entry {
    int size;
    bool bold;
    int outline;
    TTF_Font* font;
  };
  bool searched_ = false;
  bool ttfReady_ = false;
  std::string file_;
  int faceIndex_ = 0;
  std::list<Entry> fonts_;  // most recently used first; bounded
};

}  // namespace engine
