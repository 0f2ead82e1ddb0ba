#pragma once
// A perspective camera component; its view comes from its transform. The renderer draws through
// the first camera that is active and enabled.
#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"

namespace af {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // Vertical field of view in degrees.
  float FieldOfView = 60.f;
  float NearClip = 0.3f;
  float FarClip = 1000.f;

  // World to GL view space. Our content is authored with forward +z, up +y and right +x, which in
  // right-handed maths is a mirror of what GL's view space expects (looking down -z with +x to the
  // right): the inverse of the camera transform is flipped in x, then turned half round y so that
  // forward looks down -z. Triangles wound counter-clockwise seen from outside therefore reach the
  // screen clockwise.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  // The camera of the frame: the first active and enabled one, or null.
  static Camera* Main();
};

}  // namespace af
