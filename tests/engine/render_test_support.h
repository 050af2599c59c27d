#pragma once
// Helpers shared by the rendering tests: small pictures made in code (and written as PNG files
// under the test's working directory, so nothing binary is committed), and a software surface
// to draw on and read back.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sdl_renderer_backend.h"

namespace render_test {

struct Rgba {
  Uint8 r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// A picture whose pixel (x, y) (y down) is `colorAt(x, y)`.
template <typename F>
SDL_Surface* MakeSurface(int w, int h, F colorAt) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba c = colorAt(x, y);
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  }
  return s;
}

inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  Uint32 p = reinterpret_cast<Uint32*>(row)[x];
  Rgba c;
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
inline SDL_Surface* Quadrants(int size) {
  return MakeSurface(size, size, [size](int x, int y) {
    bool right = x >= size / 2, bottom = y >= size / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
  });
}

// The folder this test process writes its pictures to (ctest runs cases in parallel processes,
// so each has its own).
inline std::filesystem::path DataDir() {
  return std::filesystem::temp_directory_path() / ("deckhand-render-" + std::to_string(getpid()));
}

inline void WritePng(SDL_Surface* s, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// A software surface with a backend drawing on it.
struct Canvas {
  SDL_Surface* surface;
  std::unique_ptr<engine::SdlRendererBackend> backend;
  Canvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        backend(engine::SdlRendererBackend::ForSurface(surface)) {}
  ~Canvas() {
    backend.reset();
    SDL_FreeSurface(surface);
  }
  Rgba At(int x, int y) const { return PixelAt(surface, x, y); }
};

}  // namespace render_test
