/*
 * Keeps running statistics of the swipe speed and prints them into one text element. Start looks
 * up the speed meter and applies the initial visibility; each Update handles the toggle key, then
 * passes the current speed to Sample, which counts and formats. Hiding the text only deactivates
 * its object, so the counters go on.
 */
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
  // Without the text element nothing below runs, so neither the key nor the counters work.
  if (!text) return;
  if (!toggleKey.empty() && engine::Input::GetKeyDown(toggleKey)) {
    shown = !shown;
    text->gameObject().SetActive(shown);
  }
  const MouseSpeed* meter = mouseSpeedScript.Get();
  // A missing meter reads as speed 0, which raises no counter and leaves the highest speed alone.
  Sample(meter ? meter->GetMouseSpeed() : 0.0f);
}

void DisplayMouseSpeed::Sample(float s) {
  if (s > highestSpeed) highestSpeed = s;
  // The tests are independent, not an else chain: a frame at 1700 raises the first four counters
  // and not the last, and one at exactly 800 raises none.
  if (s > 800) ++over800Count;
  if (s > 1200) ++over1200Count;
  if (s > 1400) ++over1400Count;
  if (s > 1600) ++over1600Count;
  if (s > 2000) ++over2000Count;
  engine::Text* text = speedText.Get();
  if (!text) return;
  // Written every frame: formatted in place, into the text's own buffer.
  char line[256];
  // snprintf cuts the line to the buffer and always terminates it, so very large numbers shorten
  // the text rather than overrun it.
  std::snprintf(line, sizeof line,
                "Highest Speed: %.2f | Current Speed: %.2f\nOver 800: %d | Over 1200: %d | Over 1400: %d | "
                "Over 1600: %d | Over 2000: %d",
                highestSpeed, s, static_cast<int>(over800Count), static_cast<int>(over1200Count),
                static_cast<int>(over1400Count), static_cast<int>(over1600Count), static_cast<int>(over2000Count));
  // Assigning into the existing string lets it reuse its capacity from frame to frame.
  text->text.assign(line);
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
