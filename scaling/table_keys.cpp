/*
 * Lets held keys stand in for a finger on the fish table. Each frame the keys become a direction,
 * the direction moves a kept screen point, and that point goes to both the knife and the swipe
 * speed meter. Pressing and lifting work through the knife's colliders. The keys take control on
 * the first key held and keep it, even when all are let go, until a touch.
 */
#include "scaling/table_keys.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "scaling/knife_movement.h"
#include "scaling/mouse_speed.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand {
namespace {

using engine::Input;

bool AnyHeld(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKey(k); });
}

}  // namespace

void TableKeys::Lift(bool lifted) {
  KnifeMovement* knife = engine::World::Instance().FindObjectOfType<KnifeMovement>();
  if (!knife) return;
  for (engine::Collider2D* c : knife->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
    // Only colliders in the wrong state are switched, so a call every frame costs no needless
    // changes. Pressing enables every collider found under the knife, including one that other
    // code had disabled.
    if (c->enabled() == lifted) c->SetEnabled(!lifted);
  }
  for (engine::SpriteRenderer* s : knife->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    s->color.a = lifted ? liftedAlpha : 1.0f;
  }
}

void TableKeys::Update() {
  if (Input::touchCount() > 0) {
    // Runs only on the handover: colliders and opacity must be restored, or the finger would drag
    // a lifted knife that scrapes nothing.
    if (active) Lift(false);  // a finger has the knife again, pressed as fingers are
    active = false;
    pressed = false;
    return;
  }
  // Opposite keys held together cancel to 0. In y, down is positive.
  float x = (AnyHeld({"RIGHT", "D", "PAD_RIGHT"}) ? 1.0f : 0.0f) - (AnyHeld({"LEFT", "A", "PAD_LEFT"}) ? 1.0f : 0.0f);
  float y = (AnyHeld({"DOWN", "S", "PAD_DOWN"}) ? 1.0f : 0.0f) - (AnyHeld({"UP", "W", "PAD_UP"}) ? 1.0f : 0.0f);
  bool press = AnyHeld({"SPACE", "RETURN", "PAD_A"});
  KnifeMovement* knife = engine::World::Instance().FindObjectOfType<KnifeMovement>();
  engine::Camera* camera = engine::Camera::main();
  if (!knife || !camera) return;
  if (!active) {
    if (x == 0 && y == 0 && !press) return;
    active = true;
    // Starting from the knife's present place keeps it from jumping when the keys take over.
    point = camera->WorldToScreenPoint(knife->transform().position());
  }
  ScalingSceneManager* manager = ScalingSceneManager::Find();
  // While the knife is held still, the point, the press state and the colliders stay as they were.
  if (manager && manager->KnifeHeld()) return;
  engine::Vec2 step{x, y};
  // Keeps diagonals no faster than straight moves: (1, 1) becomes about (0.71, 0.71), so 700
  // pixels a second gives about 495 on each axis. A zero step is never normalized.
  if (step.Length() > 1) step = step.Normalized();
  float rate = AnyHeld({"LSHIFT", "RSHIFT"}) ? fastSpeed : speed;
  float dt = engine::Time::deltaTime();
  point.x = std::clamp(point.x + step.x * rate * dt, 0.0f, static_cast<float>(engine::Screen::width()));
  point.y = std::clamp(point.y + step.y * rate * dt, 0.0f, static_cast<float>(engine::Screen::height()));
  pressed = press;
  Lift(!press);
  knife->MoveInputPosition(point);
  // Fed even when no key moves the point, so the meter also sees the knife standing still.
  if (MouseSpeed* meter = MouseSpeed::Find()) meter->MoveSpeed({point.x, point.y, 0});
}

}  // namespace deckhand

using deckhand::TableKeys;
DECKHAND_REGISTER_COMPONENT(deckhand::TableKeys, engine::Component,
                            engine::Setting("speed", &TableKeys::speed)
                                .Note("the knife's speed on the keys, pixels a second, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("fastSpeed", &TableKeys::fastSpeed)
                                .Note("the same with Shift held, pixels a second, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("liftedAlpha", &TableKeys::liftedAlpha)
                                .Note("the lifted knife's opacity, 0 to 1")
                                .Check(engine::Between(0, 1)),
                            engine::Setting("active", &TableKeys::active).Note("the keys have the knife").ReadOnly(),
                            engine::Setting("pressed", &TableKeys::pressed).Note("the knife is pressed").ReadOnly(),
                            engine::Setting("point", &TableKeys::point).Note("the knife on the screen, pixels").ReadOnly());
