#pragma once
// An orthographic 2D camera: its transform's position is the centre of the view and
// `orthographicSize` is half the view's height in world units. Screen points are pixels with the
// origin at the top left and y down, as input reports them; world y grows upwards. The camera's
// own rotation is not applied (the game's cameras never turn).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // The active, enabled camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* main();

  // Against the current Screen size. A screen point's z is the distance from the camera's plane:
  // ScreenToWorldPoint gives the camera's z plus it (a 2D point gives the camera's plane).
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  // Against a given screen size (the world renderer draws with the size it is handed).
  Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const;
  Vec2 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;
  float PixelsPerUnit(int screenHeight) const;
};

}  // namespace engine
