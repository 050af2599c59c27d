#pragma once
// The ad mask: a view (`View`) that the host takes away with "abMask". It is hidden on start, and
// Show hides it too (the host's value is not read).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "host/ad_mask_view.h"

namespace deckhand {

class QADMask : public engine::Component, public AdMaskView {
 public:
  engine::Handle<engine::GameObject> View;

  void Start() override;
  void Show(const std::string& val) override;
};

}  // namespace deckhand
