/*
 * Registers each camera in a static list for its lifetime, lets Main search that list for the
 * screen's camera, and builds view and projection matrices from the transform and lens fields.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/LiveList.h"
#include "platform/core/Transform.h"

namespace af {

namespace {
// The renderer and every screen anchor ask for the main camera each frame.
LiveList<Camera>& Cameras() {
  static LiveList<Camera> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() {
  Cameras().Add(this);
}
Camera::~Camera() {
  Cameras().Remove(this);
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 inverse = glm::inverse(GetTransform().LocalToWorldMatrix());
  const glm::mat4 mirrorX = glm::scale(glm::mat4(1.f), Vector3(-1.f, 1.f, 1.f));
  const glm::mat4 halfTurn = glm::rotate(glm::mat4(1.f), glm::radians(180.f), Vector3(0.f, 1.f, 0.f));
  // Applied right to left: a point 5 ahead goes from z 5 to -5, and one at x 1 goes to -1, then
  // back to 1.
  return halfTurn * mirrorX * inverse;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(FieldOfView), aspect > 0.f ? aspect : 1.f, NearClip, FarClip);
}

Camera* Camera::Main() {
  for (Camera* camera : Cameras().InWorldOrder())
    if (camera->IsActiveAndEnabled() && !camera->TargetTexture) return camera;
  return nullptr;
}

}  // namespace af
