/*
 * Turns resource paths, raw bytes and JSON settings into sprites that share reference-counted
 * pictures. Load checks a file's size and header, keeps its encoded bytes in a Picture and caches
 * the result by resource path; decoding waits until surface() is called. FromBytes decodes at once
 * and bypasses the cache. The settings codec puts border, scale and pivot on its own copy of what
 * Load returns, so settings with one path can differ yet share a picture. Clearing the cache
 * leaves sprites held elsewhere intact.
 */
#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/render/picture_probe.h"

namespace engine {
namespace {

// Ids start at 1 and are not reused, so a texture cached under a destroyed picture's id cannot be
// taken for a later one's. The atomic counter keeps ids distinct across threads.
std::uint64_t NextPictureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Every renderer expects one pixel layout; converting once here keeps the backends simple.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  // Takes ownership: the input is either returned as it is or freed, even when the conversion
  // fails, so a caller must use only the result. Null passes through.
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!converted) Log::Error(std::string("picture could not be converted to RGBA: ") + SDL_GetError());
  SDL_FreeSurface(surface);
  return converted;
}

std::map<std::string, Sprite>& Cache() {
  static std::map<std::string, Sprite> cache;
  return cache;
}

Sprite WholePicture(SDL_Surface* surface, const std::string& name) {
  if (!surface) return {};
  Sprite s;
  s.picture = std::make_shared<Picture>(surface, name);
  if (!s.picture->surface()) return {};
  s.rect = {0, 0, static_cast<float>(s.picture->width()), static_cast<float>(s.picture->height())};
  return s;
}

std::optional<std::filesystem::path> SpriteFile(const std::string& resource) {
  return Resources::FileFor(resource, {".png", ".jpg", ".jpeg"});
}

}  // namespace

Picture::Picture(SDL_Surface* surface, std::string name)
    : surface_(ToRgba(surface)), name_(std::move(name)), id_(NextPictureId()) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Picture::Picture(std::string encoded, int width, int height, std::string name)
    : surface_(nullptr), encoded_(std::move(encoded)), width_(width), height_(height), name_(std::move(name)),
      id_(NextPictureId()) {}

Picture::~Picture() {
  if (surface_) SDL_FreeSurface(surface_);
}

int Picture::width() const { return width_; }
int Picture::height() const { return height_; }

SDL_Surface* Picture::surface() const {
  // A failure is remembered in failed_, so broken bytes are decoded and logged once rather than on
  // each call. A picture built from a surface has no encoded bytes and returns what it holds.
  if (surface_ || failed_ || encoded_.empty()) return surface_;
  // SDL reads encoded_ in place, without a copy; the 1 passed to IMG_Load_RW closes the stream
  // whether or not decoding succeeds.
  SDL_RWops* rw = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
  SDL_Surface* decoded = rw ? ToRgba(IMG_Load_RW(rw, 1)) : nullptr;
  if (decoded && (decoded->w != width_ || decoded->h != height_)) {
    // The decoder read another size than the header said: not trusted.
    SDL_FreeSurface(decoded);
    decoded = nullptr;
  }
  if (!decoded) {
    failed_ = true;
    width_ = height_ = 0;
    Log::Error("picture '" + name_ + "' could not be decoded: " + IMG_GetError());
    return nullptr;
  }
  surface_ = decoded;
  return surface_;
}

// Frees only what surface() can rebuild from encoded_; a picture made from a surface keeps its
// sole copy. Pointers obtained from surface() earlier dangle after a release.
void Picture::ReleasePixels() {
  if (!surface_ || encoded_.empty()) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

Sprite Sprites::Load(const std::string& resource) {
  auto it = Cache().find(resource);
  if (it != Cache().end()) return it->second;
  Sprite sprite;
  if (auto file = SpriteFile(resource)) {
    // The same caps as for the host's pictures, checked before the decoder allocates any pixels.
    std::string error;
    auto bytes = BoundedFile::Read(*file, PictureProbe::kMaxBytes, error);
    if (bytes) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
      const PictureHeader header = PictureProbe::Read(data, bytes->size());
      if (header.format == PictureHeader::Format::Unknown) {
        error = "not a PNG or JPEG picture";
      } else if (header.width > PictureProbe::kMaxSide || header.height > PictureProbe::kMaxSide) {
        error = "the picture is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                " pixels, over " + std::to_string(PictureProbe::kMaxSide) + " on a side";
      } else if (header.width <= 0 || header.height <= 0) {
        error = "the picture has no pixels";
      } else if (bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        // Picture::surface() passes the length to SDL as an int, so a longer file is refused here.
        error = "the picture file is too big";
      } else {
        // Decoded when first drawn (or its pixels asked for), not while the scene loads.
        sprite.picture = std::make_shared<Picture>(std::move(*bytes), header.width, header.height, resource);
        sprite.rect = {0, 0, static_cast<float>(header.width), static_cast<float>(header.height)};
      }
    }
    if (!sprite) Log::Error("sprite '" + resource + "' could not be read from " + file->string() + ": " + error);
  } else {
    Log::Error("sprite '" + resource + "' not found under " + Resources::AssetsDir().string());
  }
  // A failure is cached too, so that it is reported once and not re-read every frame.
  Cache()[resource] = sprite;
  return sprite;
}

// The bytes need to live only for this call, since decoding ends before it returns. The picture
// keeps no encoded copy, so ReleasePixels leaves its pixels in place.
Sprite Sprites::FromBytes(const std::uint8_t* data, std::size_t size, const std::string& name) {
  if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return {};
  return WholePicture(IMG_Load_RW(rw, 1), name);
}

void Sprites::ClearCache() { Cache().clear(); }

std::vector<std::string> Sprites::Undecodable() {
  std::vector<std::string> out;
  for (auto& [resource, sprite] : Cache()) {
    if (!sprite) continue;  // a missing or refused file: reported when it was read
    // Remembers whether the pixels were there beforehand, so that only those decoded for this
    // check are released.
    bool held = sprite.picture->holdsPixels();
    if (!sprite.picture->surface()) out.push_back(resource);
    else if (!held) sprite.picture->ReleasePixels();
  }
  return out;
}

void SettingCodec<Sprite>::Read(const Json& j, Sprite& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  const Json* path = &j;
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      (void)value;
      if (key != "path" && key != "border" && key != "pixelsPerUnit" && key != "pivot") {
        ctx.Fail("unknown key '" + key + "' in a sprite (a sprite has: path, border, pixelsPerUnit, pivot)");
      }
    }
    if (!j.contains("path")) ctx.Fail("a sprite object needs \"path\"");
    path = &j["path"];
  }
  if (!path->is_string()) ctx.Fail("expected a sprite resource path, got " + JsonKindName(*path));
  std::string resource = path->get<std::string>();
  if (resource.empty()) {
    v = {};
    return;
  }
  // Looked up before Load so that a missing file and an unreadable one give different messages.
  // Load examines only the header, so damaged pixel data passes here and shows up in surface() or
  // Undecodable().
  if (!SpriteFile(resource)) ctx.Fail("sprite '" + resource + "' not found (no .png or .jpg under assets)");
  Sprite s = Sprites::Load(resource);
  if (!s) ctx.Fail("sprite '" + resource + "' is not a readable picture");
  if (j.is_object()) {
    if (j.contains("border")) {
      auto b = ReadFloats<4>(j["border"], ctx, 4, "a border [left, bottom, right, top]");
      for (float e : b) {
        if (e < 0) ctx.Fail("a sprite border cannot be negative");
      }
      // Opposite edges may meet but not overlap: on a picture 32 wide, 16 + 16 passes and 20 + 16
      // = 36 fails.
      if (b[0] + b[2] > s.rect.width || b[1] + b[3] > s.rect.height) {
        ctx.Fail("the border of sprite '" + resource + "' is larger than the picture");
      }
      s.borderLeft = b[0];
      s.borderBottom = b[1];
      s.borderRight = b[2];
      s.borderTop = b[3];
    }
    if (j.contains("pixelsPerUnit")) {
      s.pixelsPerUnit = ReadNumber(j["pixelsPerUnit"], ctx);
      // Written as a negation so that NaN fails too; sizeInUnits() divides by this value.
      if (!(s.pixelsPerUnit > 0)) ctx.Fail("pixelsPerUnit must be above 0");
    }
    if (j.contains("pivot")) {
      auto p = ReadFloats<2>(j["pivot"], ctx, 2, "a pivot [x, y]");
      s.pivot = {p[0], p[1]};
    }
  }
  v = s;
}

// Fields are compared with a default Sprite, so the object form holds only what differs: if just
// the border was set, it has path and border but no pixelsPerUnit or pivot.
Json SettingCodec<Sprite>::Write(const Sprite& v) {
  bool bordered = v.borderLeft != 0 || v.borderBottom != 0 || v.borderRight != 0 || v.borderTop != 0;
  bool plain = !bordered && v.pixelsPerUnit == Sprite{}.pixelsPerUnit && v.pivot == Sprite{}.pivot;
  if (!v || plain) return v.name();
  Json j = {{"path", v.name()}};
  if (bordered) j["border"] = Json::array({v.borderLeft, v.borderBottom, v.borderRight, v.borderTop});
  if (v.pixelsPerUnit != Sprite{}.pixelsPerUnit) j["pixelsPerUnit"] = v.pixelsPerUnit;
  if (v.pivot != Sprite{}.pivot) j["pivot"] = Json::array({v.pivot.x, v.pivot.y});
  return j;
}

namespace {
// Entries, failures included, are keyed by resource path alone, so without a clear they would
// outlast a change in the file behind that path.
const ResetRegistration spritesCacheReset("Sprites cache", [] { Sprites::ClearCache(); });
const Resources::CacheRegistration spritesByPath([] { Sprites::ClearCache(); });
}  // namespace

}  // namespace engine
