#pragma once
// A perspective camera component; its view comes from its transform. The renderer draws the screen
// through the first camera that is active and enabled and has no target texture; each camera with a
// target draws into it.
#include <glm/mat4x4.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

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
  // Set: the camera draws into this picture (cleared to BackgroundColor) instead of the screen.
  std::shared_ptr<class RenderTexture> TargetTexture;
  Color BackgroundColor{0.f, 0.f, 0.f, 0.f};

  // World to GL view space. Our content is authored with forward +z, up +y and right +x, which in
  // right-handed maths is a mirror of what GL's view space expects (looking down -z with +x to the
  // right): the inverse of the camera transform is flipped in x, then turned half round y so that
  // forward looks down -z. Triangles wound counter-clockwise seen from outside therefore reach the
  // screen clockwise.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  // The camera of the frame: the first active and enabled one that draws to the screen, or null.
  static Camera* Main();
};

}  // namespace af
