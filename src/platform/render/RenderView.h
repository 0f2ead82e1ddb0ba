#pragma once
// What every draw pass of a frame needs to know about the camera it draws through: the matrices,
// the view's clip planes for culling, where the camera stands and which way it faces, and the light.
#include <array>
#include <glm/mat4x4.hpp>

#include "platform/core/Types.h"
#include "platform/render/Lighting.h"

namespace af {

class Camera;

struct RenderView {
  glm::mat4 ViewProjection{1.f};
  // Inside is positive: (normal, distance) per plane.
  std::array<glm::vec4, 6> Planes{};
  Vector3 Position{0.f};
  // The camera's axes in world space, as our content sees them (+x right, +y up, +z forward).
  Vector3 Forward{0.f, 0.f, 1.f};
  Vector3 Right{1.f, 0.f, 0.f};
  Vector3 Up{0.f, 1.f, 0.f};
  Lighting Light;
  Vector3 ToLight{0.f, 1.f, 0.f};  // unit vector toward the light

  static RenderView From(const Camera& camera, float aspect, const Lighting& lighting);
  bool SphereVisible(const Vector3& centre, float radius) const;
  // Distance in front of the camera along its view direction; larger is farther.
  float Depth(const Vector3& point) const;
};

}  // namespace af
