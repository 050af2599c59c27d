/*
 * Derives world-space values from local ones by recursing up the parent chain on each read;
 * nothing is cached, so a change to a parent shows in its descendants at once. Points go out
 * through scale, z rotation, mirror and offset, and come back in the reverse order. Reparenting
 * edits the child's parent pointer and the parent's child list together, and both must agree.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The cosine test also takes angles outside one turn: 180 and 540 count as half turns, 60 and 360
// do not.
bool HalfTurn(float degrees) { return degrees != 0 && std::cos(degrees * kDegToRad) < 0; }

// The half turns about y and x, after the z rotation (3D's order, seen from the front).
Vec3 Mirror(Vec3 v, Vec3 euler) {
  if (HalfTurn(euler.y)) { v.x = -v.x; v.z = -v.z; }
  if (HalfTurn(euler.x)) { v.y = -v.y; v.z = -v.z; }
  return v;
}

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
  // With scale 2, z 90 and position (5,0,0), local (1,0,0) becomes (2,0,0), then (0,2,0), then
  // (5,2,0) in the parent's space.
  Vec3 p = Mirror(Rotate(Vec3::Scale(local, localScale_), localEuler_.z), localEuler_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Mirror is its own inverse, so applying it again undoes it.
  p = Rotate(Mirror(p - localPosition_, localEuler_), -localEuler_.z);
  // A zero scale has flattened that axis and cannot be undone; it yields 0 instead of a division
  // by zero.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const { return localEuler_.z + (parent_ ? parent_->rotationZ() : 0.0f); }

// The inequality works as an exclusive or, so a half turn under a half-turned parent cancels out.
bool Transform::mirroredX() const { return HalfTurn(localEuler_.y) != (parent_ && parent_->mirroredX()); }

bool Transform::mirroredY() const { return HalfTurn(localEuler_.x) != (parent_ && parent_->mirroredY()); }

float Transform::drawnRotationZ() const {
  // World = R(parent) F(parent) F(own) R(own z): a single mirror in F turns R(own z) the other way.
  float own = mirroredX() != mirroredY() ? -localEuler_.z : localEuler_.z;
  return own + (parent_ ? parent_->drawnRotationZ() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so skew under a rotated parent is not represented.
Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent taken from this subtree would close a loop, and the walks up the chain would never
  // end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
    if (parent == parent_ && parent) SetAsLastSibling();
    return;
  }
  // World values are read before Detach, while the old parent still contributes to them.
  Vec3 world = position();
  float worldRot = rotationZ();
  Vec3 worldScale = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  Detach();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(world);
    // A world angle of 90 under a parent at 30 gives a local 60.
    localEuler_.z = worldRot - (parent ? parent->rotationZ() : 0.0f);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  gameObject_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The clamp follows the removal, so moving A to 2 in [A,B,C] inserts at the end of [B,C].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes the first child with a matching name at each level and does not backtrack to a namesake.
// An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().name == part) { next = c; break; }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace engine
