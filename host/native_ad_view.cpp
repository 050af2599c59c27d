/*
 * Scans the world's native ad views for one with the requested placement; the first match wins.
 */
#include "host/native_ad_view.h"

#include "engine/core/world.h"

namespace deckhand {

NativeAdView* NativeAdView::Find(Placement placement) {
  for (NativeAdView* v : engine::World::Instance().FindObjectsOfType<NativeAdView>()) {
    if (v->placement() == placement) return v;
  }
  return nullptr;
}

}  // namespace deckhand
