#pragma once
// The mask the host can take away ("abMask"): a component of the current scene deriving from this.
#include <string>

namespace deckhand {

class AdMaskView {
 public:
  virtual ~AdMaskView() = default;
  virtual void Show(const std::string& val) = 0;

  // The first active, enabled mask in the scene, or null.
  static AdMaskView* Find();
};

}  // namespace deckhand
