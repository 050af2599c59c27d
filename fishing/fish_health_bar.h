#pragma once
// A hit that does not kill reads at a glance: for `showSeconds` after each such hit a small bar
// over the fish shows the health it has left (a template with a Slider, kept upright above the
// fish rather than turning with it). Hidden otherwise, and gone with the fish.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "fishing/fish_health.h"

namespace deckhand {

class FishHealthBar : public engine::Component {
 public:
  std::string barTemplate;     // a world-space canvas whose Slider shows the health
  float showSeconds = 1.2f;
  float heightAbove = 0.9f;    // units above the fish's centre
  float shownFor = 0;          // seconds the bar has left; 0 hidden

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Struck(FishHealth& fish, FishHealth::Strike strike);

  engine::Handle<FishHealth> health_;
  engine::Handle<engine::GameObject> bar_;
  engine::Handle<engine::Slider> slider_;
};

}  // namespace deckhand
