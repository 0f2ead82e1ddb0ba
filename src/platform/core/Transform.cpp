/*
 * Keeps a local position, rotation and scale for each object and derives its world matrix and
 * rotation from the parent chain on demand. Writes store local values and mark the transform and
 * its descendants dirty; the next read rebuilds the cache, ancestors first. World-space setters
 * convert into the parent's space and store the result as local values. SetParent relinks the tree
 * and can recompute the local values to hold the world pose.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace af {

namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below, while 450 gives
  // 90.
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // fmod of a value a hair below zero can round up to exactly 360.
  return d >= 360.f ? 0.f : d;
}

Quaternion FromEuler(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  // Roll about Z is applied first, then pitch about X, then yaw about Y. ToEuler must extract in
  // the same order, or angles would not survive a round trip.
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vector3 ToEuler(const Quaternion& q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

// A zero divisor gives 0 instead of infinity, so a parent flattened on one axis does not put
// infinities into the child's local scale.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  auto div = [](float x, float y) { return y != 0.f ? x / y : 0.f; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Vector3 Transform::Position() const {
  return Vector3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetLocalPosition(const Vector3& local) {
  localPosition_ = local;
  MarkDirty();
}

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  // Takes the parent's turn out first: under a parent with a yaw of 90, a world yaw of 120 is
  // stored as a local yaw of 30.
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world);
}

void Transform::SetLocalRotation(const Quaternion& local) {
  localRotation_ = local;
  MarkDirty();
}

Vector3 Transform::EulerAngles() const {
  return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
  SetRotation(FromEuler(degrees));
}
Vector3 Transform::LocalEulerAngles() const {
  return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  SetLocalRotation(FromEuler(degrees));
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkDirty();
}

Vector3 Transform::LossyScale() const {
  // Removing the world rotation from the world matrix leaves scale (and any skew) behind.
  const glm::mat3 rs = glm::transpose(glm::mat3_cast(Rotation())) * glm::mat3(LocalToWorldMatrix());
  // Only the diagonal is read, so skew from a rotated child under an unevenly scaled parent is
  // dropped and the result is then an approximation.
  return {rs[0][0], rs[1][1], rs[2][2]};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (gameObject_->IsDestroyed() || (parent && parent->gameObject_->IsDestroyed())) {
    Log::Warn("SetParent refused: " + gameObject_->Name() + " or its new parent is destroyed");
    return;
  }
  // A loop in the parent chain would keep Root and IsChildOf walking forever. IsChildOf does not
  // count a transform as its own child, hence the separate test.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("SetParent refused: " + parent->gameObject_->Name() + " is inside " + gameObject_->Name());
    return;
  }
  // The world pose is read before Detach, while the old parent still defines it.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();

  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);

  // Under an unrotated parent at x = 10 with scale 2, a child at world x = 12 with scale 1 gets
  // local x = 1 and local scale 0.5. Without the flag the local values stay and the object moves
  // with its new parent.
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(position);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
      localScale_ = SafeDivide(scale, parent_->LossyScale());
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  // Needed even when the local values stay, since the world matrix now depends on another parent.
  // It comes before OnParentChanged so that code run from there reads the new pose.
  MarkDirty();
  gameObject_->OnParentChanged();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// Follows a path such as "arm/hand" one level at a time, starting at the direct children. The
// first match at each level is final: if two children are called "arm", only the first is searched
// for "hand".
Transform* Transform::Find(std::string_view childName) const {
  const std::vector<Transform*>* level = &children_;
  for (;;) {
    const size_t slash = childName.find('/');
    const std::string_view part = childName.substr(0, slash);
    auto it = std::find_if(level->begin(), level->end(),
                           [&](const Transform* child) { return child->gameObject_->Name() == part; });
    if (it == level->end()) return nullptr;
    if (slash == std::string_view::npos) return *it;
    level = &(*it)->children_;
    childName.remove_prefix(slash + 1);
  }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Vector3 Transform::Forward() const {
  return Rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::Right() const {
  return Rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::Up() const {
  return Rotation() * Vector3(0, 1, 0);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 delta = worldPoint - Position();
  // This compares a squared length, so a point within about 1e-6 units leaves the rotation as it
  // is; normalizing a zero vector would give NaN.
  if (glm::dot(delta, delta) < 1e-12f) return;
  const Vector3 forward = glm::normalize(delta);
  Vector3 right = glm::cross(worldUp, forward);
  // Looking straight along the up axis leaves no plane to turn in; keep the current right axis.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(Up(), forward);
  // Reached when the current up axis lies along the view as well, as when an unrotated transform
  // looks straight up: forward is (0, 1, 0), and right becomes (-1, 0, 0).
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(Vector3(0, 0, 1), forward);
  right = glm::normalize(right);
  const Vector3 up = glm::cross(forward, right);
  SetRotation(glm::normalize(glm::quat_cast(glm::mat3(right, up, forward))));
}

// The reference points at the cache, so a caller that needs the old matrix after a later change
// must copy it.
const glm::mat4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
  return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  // A w of 0 leaves out the translation but keeps the scale, unlike TransformDirection, which only
  // rotates.
  return Vector3(LocalToWorldMatrix() * glm::vec4(local, 0.f));
}

void Transform::MarkDirty() {
  // A dirty transform always has dirty descendants, so the walk stops at the first dirty one.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Scale applies to a point first, then rotation, then translation.
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_) {
    localToWorld_ = parent_->LocalToWorldMatrix() * local;
    // The parent's rotation can be read directly only because the LocalToWorldMatrix call above
    // has just brought the parent up to date; keep this order.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // The remaining siblings keep their order, so the index of each later one drops by one.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace af
