#pragma once
// The headless backend: draws nothing. The renderer keeps the latest list, so a screenshot can
// still be taken on request; this only counts what went by, for tests and the runner.
#include <cstddef>
#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine {

class NullBackend : public RenderBackend {
 public:
  void Present(const DrawList& list, int width, int height) override;

  std::uint64_t framesPresented() const { return frames_; }
  std::size_t lastItemCount() const { return lastItems_; }

 private:
  std::uint64_t frames_ = 0;
  std::size_t lastItems_ = 0;
};

}  // namespace engine
