#pragma once
// Transform: position, rotation (degrees; 2D games use z) and scale relative to a parent, and the
// ordered list of children. Owned by its game object and shares its lifetime.
//
// Rotations about x and y mean only one thing in a 2D game: a half turn about y shows the object's
// back, a mirror image left to right (and about x, top to bottom). An angle whose cosine is
// negative counts as that half turn, any other as none; the turn applies after the z rotation, as
// it would in 3D, so children sit mirrored too. rotationZ() leaves mirrors out (bodies keep their
// angle); drawnRotationZ() and mirroredX()/mirroredY() are what the renderer draws.
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}

  GameObject& gameObject() const { return *gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // World space.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotationZ() const;  // accumulated z rotation in degrees
  // The world's mirror image of this object: an odd number of half turns about y (x) on the way up.
  bool mirroredX() const;
  bool mirroredY() const;
  // The z angle as drawn: a mirrored parent turns its children's angles the other way.
  float drawnRotationZ() const;
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world position is kept, otherwise the local layout.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // nullptr when out of range
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a slash-separated path of names ("Frame/PlayBtn").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class World;
  void Detach();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
