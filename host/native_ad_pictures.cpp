/*
 * Downloads pictures and puts them into interface images, tracking one request for each image in
 * slots_. Load starts a request whose callback is Finished, which decodes the body and shows the
 * sprite, or hands the error text to Fail. Clear and a repeated Load cancel the slot's request
 * first, so an older answer cannot overwrite newer content. The voice chosen at construction
 * decides how much is logged and at which level.
 */
#include "host/native_ad_pictures.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "host/host_picture.h"
#include "host/payload_excerpt.h"

namespace deckhand {

// Finds the image's slot or adds an idle one. The reference points into the vector, so it must not
// be kept across another call, which may erase or append slots.
NativeAdPictures::Slot& NativeAdPictures::SlotFor(engine::Image* image) {
  // Slots of images that are gone are dropped on the way.
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.image; }), slots_.end());
  for (Slot& s : slots_) {
    if (s.image.Get() == image) return s;
  }
  slots_.push_back({image, {}});
  return slots_.back();
}

void NativeAdPictures::Load(const std::string& url, engine::Image* image) {
  if (!image) return;
  Slot& slot = SlotFor(image);
  slot.download.Cancel();
  if (voice_ == Voice::Full) {
    engine::Log::Info("开始加载图片" + PayloadExcerpt(url, 512));
    engine::Log::Info("请求中");
  }
  engine::HttpRequest request;
  request.url = url;
  request.maxBytes = kMaxBytes;
  request.connectTimeoutMs = connectTimeoutMs_;
  request.totalTimeoutMs = totalTimeoutMs_;
  // The callback holds a handle instead of the raw pointer, since the image may be destroyed
  // before the answer comes. `this` can be captured because the download belongs to a slot of this
  // object.
  engine::Handle<engine::Image> target = image;
  slot.download = engine::HttpDownload::Start(
      std::move(request), [this, target, url](engine::HttpResult& result) { Finished(target, url, result); });
}

void NativeAdPictures::SetTimeouts(float connectSeconds, float totalSeconds) {
  // Seconds become whole milliseconds with the rest cut off: 2.5 gives 2500.
  connectTimeoutMs_ = static_cast<int>(connectSeconds * 1000);
  totalTimeoutMs_ = static_cast<int>(totalSeconds * 1000);
}

void NativeAdPictures::Clear(engine::Image* image) {
  if (!image) return;
  SlotFor(image).download.Cancel();
  image->sprite = {};
  // An image without a sprite would draw a plain rectangle: an empty slot draws nothing.
  image->SetEnabled(false);
}

std::size_t NativeAdPictures::pending() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.download.pending(); }));
}

void NativeAdPictures::Fail(const std::string& text) const {
  engine::Log::Write(voice_ == Voice::Full ? engine::LogLevel::Info : engine::LogLevel::Error,
                     text + "-----------------");
}

void NativeAdPictures::Finished(engine::Handle<engine::Image> target, const std::string& url,
                                engine::HttpResult& result) {
  if (voice_ == Voice::Full) engine::Log::Info(std::string("请求完毕") + "True");
  if (!result.ok()) {
    Fail(result.error);
    return;
  }
  // Checked after the transfer result, so a failed download is logged even when its image is gone.
  engine::Image* image = target.Get();
  if (!image) return;
  HostPicture::Result picture = HostPicture::FromBytes(reinterpret_cast<const std::uint8_t*>(result.body.data()),
                                                       result.body.size(), PayloadExcerpt(url, 256));
  if (picture.status != HostPicture::Status::Picture) {
    Fail(picture.detail);
    return;
  }
  picture.sprite.pivot = {0, 0};
  image->sprite = std::move(picture.sprite);
  // Undoes the disabling done by Clear; without it the new sprite would stay invisible.
  image->SetEnabled(true);
  if (voice_ == Voice::Full) engine::Log::Info("图片加载完成" + image->gameObject().name);
}

}  // namespace deckhand
