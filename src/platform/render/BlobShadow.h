#pragma once
// A soft dark disc on the ground under its object: the cheap stand-in for a cast shadow that ants,
// blocks and props wear. All shadows of a frame go out in one instanced draw, after the opaque
// world and before anything see-through.
#include "platform/core/Component.h"

namespace af {

class BlobShadow : public Component {
 public:
  BlobShadow() = default;
  BlobShadow(float radius, float opacity) : Radius(radius), Opacity(opacity) {}

  // World units; scaled by the object's largest horizontal scale.
  float Radius = 0.5f;
  // Darkness at the centre, 0..1; the disc fades to nothing at its rim.
  float Opacity = 0.45f;

  // The height of the ground plane the shadows lie on, for every shadow of the world (0 by default).
  static float GroundHeight();
  static void SetGroundHeight(float y);
};

}  // namespace af
