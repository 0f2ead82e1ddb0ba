/*
 * Gathers a camera's matrices, axes and light once, so that passes can cull and sort without
 * asking the camera again. From derives the clip planes from the combined matrix, and
 * SphereVisible tests against them.
 */
#include "platform/render/RenderView.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace af {

namespace {

// The six clip planes of a view-projection matrix, each as (normal, distance) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes by column first, so each row is collected across the four columns.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                     row3 - row1, row3 + row2, row3 - row2};
  // Scaling to a unit normal makes the plane equation give a true distance, which the radius is
  // compared with.
  for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
  return planes;
}

}  // namespace

RenderView RenderView::From(const Camera& camera, float aspect, const Lighting& lighting) {
  RenderView view;
  view.ViewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  view.Planes = FrustumPlanes(view.ViewProjection);
  const Transform& t = camera.GetTransform();
  view.Position = t.Position();
  view.Forward = t.Forward();
  view.Right = t.Right();
  view.Up = t.Up();
  view.Light = lighting;
  const Vector3 toLight = -lighting.Direction;
  // Normalizing a zero vector would give NaN, so a light without direction shines from straight
  // above.
  view.ToLight = glm::length(toLight) > 0.f ? glm::normalize(toLight) : Vector3(0, 1, 0);
  return view;
}

bool RenderView::SphereVisible(const Vector3& centre, float radius) const {
  // With radius 2, a centre 3 units outside a plane is culled and one 1 unit outside is kept. A
  // sphere near a corner may pass although it is out of view.
  for (const glm::vec4& plane : Planes)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

float RenderView::Depth(const Vector3& point) const {
  // Negative for points behind the camera.
  return glm::dot(point - Position, Forward);
}

}  // namespace af
