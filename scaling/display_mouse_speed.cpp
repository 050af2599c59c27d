#include "scaling/display_mouse_speed.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "scaling/mouse_speed.h"

namespace deckhand {

void DisplayMouseSpeed::Start() {
  mouseSpeedScript = MouseSpeed::Find();
  if (!speedText) engine::Log::Error("DisplayMouseSpeed: the speed text element is not assigned");
  if (engine::Text* text = speedText.Get()) text->gameObject().SetActive(shown);
}

void DisplayMouseSpeed::Update() {
  engine::Text* text = speedText.Get();
  if (!text) return;
  if (!toggleKey.empty() && engine::Input::GetKeyDown(toggleKey)) {
    shown = !shown;
    text->gameObject().SetActive(shown);
  }
  const MouseSpeed* meter = mouseSpeedScript.Get();
  Sample(meter ? meter->GetMouseSpeed() : 0.0f);
}

void DisplayMouseSpeed::Sample(float s) {
  if (s > highestSpeed) highestSpeed = s;
  if (s > 800) ++over800Count;
  if (s > 1200) ++over1200Count;
  if (s > 1400) ++over1400Count;
  if (s > 1600) ++over1600Count;
  if (s > 2000) ++over2000Count;
  engine::Text* text = speedText.Get();
  if (!text) return;
  char head[96];
  std::snprintf(head, sizeof head, "Highest Speed: %.2f | Current Speed: %.2f\n", highestSpeed, s);
  text->text = std::string(head) + "Over 800: " + std::to_string(over800Count) +
               " | Over 1200: " + std::to_string(over1200Count) + " | Over 1400: " + std::to_string(over1400Count) +
               " | " + "Over 1600: " + std::to_string(over1600Count) + " | Over 2000: " + std::to_string(over2000Count);
}

}  // namespace deckhand

using deckhand::DisplayMouseSpeed;
DECKHAND_REGISTER_COMPONENT(deckhand::DisplayMouseSpeed, engine::Component,
                            engine::Setting("speedText", &DisplayMouseSpeed::speedText),
                            engine::Setting("highestSpeed", &DisplayMouseSpeed::highestSpeed),
                            engine::Setting("over800Count", &DisplayMouseSpeed::over800Count),
                            engine::Setting("over1200Count", &DisplayMouseSpeed::over1200Count),
                            engine::Setting("over1400Count", &DisplayMouseSpeed::over1400Count),
                            engine::Setting("over1600Count", &DisplayMouseSpeed::over1600Count),
                            engine::Setting("over2000Count", &DisplayMouseSpeed::over2000Count),
                            engine::Setting("shown", &DisplayMouseSpeed::shown),
                            engine::Setting("toggleKey", &DisplayMouseSpeed::toggleKey));
