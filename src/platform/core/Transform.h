#pragma once
// Position, rotation and scale of a GameObject, local to its parent and in the world, and the
// parent/child tree. World matrices are cached and recomputed only after a change up the tree.
//
// Axes follow the game content's convention: forward is +z, up is +y and right is +x, in glm's
// right-handed maths; the renderer's camera takes care of showing the scene unmirrored.
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"

namespace af {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *gameObject_; }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& local);

  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& local);

  // Euler angles in degrees, applied z first, then x, then y (yaw over pitch over roll), each read
  // back in [0, 360).
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  // The world scale, exact without skew; under a rotated, non-uniformly scaled parent it is the
  // closest axis-aligned scale.
  Vector3 LossyScale() const;

  Transform* Parent() const { return parent_; }
  // With worldPositionStays the world position, rotation and scale are kept; otherwise the local
  // ones. A parent inside this object's own subtree, or a destroyed one, is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();

  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  // Direct child by name, or a path of names separated by '/'; null when absent.
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;
  // Turns forward toward the world point, keeping up as close to worldUp as possible.
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Directions are rotated only, not scaled.
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  // Vectors are rotated and scaled, not moved.
  Vector3 TransformVector(const Vector3& local) const;

 private:
  friend class GameObject;
  friend class World;

  void MarkDirty();
  void UpdateWorld() const;
  void Detach();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};
  mutable glm::mat4 localToWorld_{1.f};
  mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool dirty_ = true;
};

}  // namespace af
