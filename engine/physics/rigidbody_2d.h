#pragma once
// Rigidbody2D: puts its object under the physics world's control. Dynamic bodies fall and
// collide, kinematic ones move only by their velocity (or by setting their position) and push
// dynamic ones aside, static ones stay. Colliders on the object and below it move with it.
//
// The settings (bodyType, mass, gravityScale, drag, angularDrag, freezeRotation) may be changed
// at any time and take effect at the next physics step. Velocities, position and forces act on
// the body at once.
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/setting_codecs.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body's pose as of the last physics step (or the last teleport).
  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports body and transform at once.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves the body to `p` during the next physics step as a motion rather than a jump, so that a
  // kinematic body pushes dynamic ones on its way. The velocity is kept.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  void WakeUp();

  // The Box2D body while the component is enabled on an active object; null otherwise.
  b2Body* box2dBody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  int slot_ = -1;
  b2Body* body_ = nullptr;
  // Velocities given while the body does not exist yet.
  Vec2 velocity_;
  float angularVelocity_ = 0;

  struct Applied {
    RigidbodyType2D bodyType;
    float mass, gravityScale, drag, angularDrag;
    bool freezeRotation;
    bool operator==(const Applied&) const = default;
  };
  Applied Wanted() const { return {bodyType, mass, gravityScale, drag, angularDrag, freezeRotation}; }
  Applied applied_{};

  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;
  bool hasRotationTarget_ = false;
  float rotationTarget_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::RigidbodyType2D> {
  using T = engine::RigidbodyType2D;
  static constexpr std::pair<T, const char*> values[] = {
      {T::Dynamic, "Dynamic"}, {T::Kinematic, "Kinematic"}, {T::Static, "Static"}};
};
