/*
 * Picks the main camera by tag and converts between world units and screen pixels. Both directions
 * take their scale from PixelsPerUnit and their centre from the transform, so they undo each other
 * for the same screen size. The point versions pass in the current Screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(Camera, Component, Setting("orthographicSize", &Camera::orthographicSize),
                            Setting("backgroundColor", &Camera::backgroundColor));

Camera* Camera::main() {
  // Asked several times a frame: the first tagged object answers without a list being made.
  if (GameObject* first = World::Instance().FindWithTag("MainCamera")) {
    for (const auto& c : first->components()) {
      auto* camera = c->As<Camera>();
      if (camera && !c->Alive().expired() && camera->enabled()) return camera;
    }
  }
  // Reached when the quick lookup gave no usable camera, so a disabled camera on the first tagged
  // object does not hide an enabled one on another.
  for (GameObject* g : World::Instance().FindGameObjectsWithTag("MainCamera")) {
    for (Camera* c : g->GetComponents<Camera>()) {
      if (c->enabled()) return c;
    }
  }
  return nullptr;
}

float Camera::PixelsPerUnit(int screenHeight) const {
  // A zero or negative size would divide by zero; such a camera sees a point.
  float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(screenHeight) / (2 * size);
}

Vec2 Camera::WorldToScreen(Vec2 world, int w, int h) const {
  Vec2 centre = transform().position().xy();
  float ppu = PixelsPerUnit(h);
  // With h = 1000 and size 5, ppu is 100: a point one unit above the centre lands at y = 500 - 100
  // = 400.
  return {w * 0.5f + (world.x - centre.x) * ppu, h * 0.5f - (world.y - centre.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen, int w, int h) const {
  Vec2 centre = transform().position().xy();
  float ppu = PixelsPerUnit(h);
  return {centre.x + (screen.x - w * 0.5f) / ppu, centre.y - (screen.y - h * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreen(world.xy(), Screen::width(), Screen::height());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 p = ScreenToWorld(screen.xy(), Screen::width(), Screen::height());
  return {p.x, p.y, transform().position().z + screen.z};
}

}  // namespace engine
