#pragma once
// Keeps a HUD widget over a point of the world: each frame it projects its target's position (plus
// an offset) through the main camera onto the canvas, so a screen-space widget such as the warning
// blinker hangs over the leader's head.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;

class ScreenAnchor : public Component {
 public:
  Ref<GameObject> Target;
  Vector3 Offset{0.f, 0.f, 0.f};

  // The canvas point (canvas units, lower-left origin) a world point shows at; none behind the camera
  // or without a camera and canvas.
  std::optional<Vector2> CanvasPoint(Vector3 world) const;
  // Moves the widget now.
  void Follow();

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace af
