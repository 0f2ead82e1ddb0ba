#pragma once
// The scene's light: one directional light and a flat ambient term, as the lit material uses them.
#include "platform/core/Types.h"

namespace af {

struct Lighting {
  // The direction the light travels in, in world space (it need not be unit length).
  Vector3 Direction{0.3f, -1.f, 0.5f};
  Color LightColor{1.f, 0.98f, 0.92f, 1.f};
  Color Ambient{0.45f, 0.47f, 0.52f, 1.f};
};

}  // namespace af
