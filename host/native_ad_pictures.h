#pragma once
// The pictures of one native ad view, downloaded over HTTP into their image slots. Each slot has
// at most one request: a new load or a Clear cancels the one under way, and a view's destruction
// cancels them all, so a late answer never fills a slot that was reset or is gone.
//
// A picture is held to the host pictures' caps (bytes and pixels) and decoded with SDL2_image
// into a sprite over the whole picture with its pivot at the bottom-left corner. A failure is one
// log line, the error text followed by "-----------------"; the slot stays empty.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/net/http_download.h"
#include "engine/ui/image.h"

namespace deckhand {

class NativeAdPictures {
 public:
  // The full view writes its progress lines and logs failures plainly; the icon view logs only
  // failures, as errors.
  enum class Voice { Full, Icon };

  static constexpr std::size_t kMaxBytes = 8u << 20;

  explicit NativeAdPictures(Voice voice) : voice_(voice) {}

  // Seconds to connect and for the whole download (the views' settings); for later loads.
  void SetTimeouts(float connectSeconds, float totalSeconds);

  // Starts the download of `url` into `slot` (nothing for a missing slot).
  void Load(const std::string& url, engine::Image* slot);
  // Empties the slot's picture and cancels its download; the image is disabled until a picture
  // arrives.
  void Clear(engine::Image* slot);
  void CancelAll() { slots_.clear(); }
  // Downloads under way.
  std::size_t pending() const;

 private:
  struct Slot {
    engine::Handle<engine::Image> image;
    engine::HttpDownload download;
  };
  Slot& SlotFor(engine::Image* image);
  void Finished(engine::Handle<engine::Image> image, const std::string& url, engine::HttpResult& result);
  void Fail(const std::string& text) const;

  Voice voice_;
  int connectTimeoutMs_ = 10'000;
  int totalTimeoutMs_ = 30'000;
  std::vector<Slot> slots_;
};

}  // namespace deckhand
