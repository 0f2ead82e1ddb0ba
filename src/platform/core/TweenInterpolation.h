#pragma once
// How each tweenable type moves between two values. Eased progress may leave 0..1 (Back, Elastic),
// so these extrapolate. `loop` is how many incremental loops came before: each adds one more change.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Types.h"

namespace af {

inline float TweenLerp(float a, float b, float t, int64_t loop = 0) {
  return a + (b - a) * (t + static_cast<float>(loop));
}

inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t, int64_t loop = 0) {
  return a + (b - a) * (t + static_cast<float>(loop));
}

inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t, int64_t loop = 0) {
  return a + (b - a) * (t + static_cast<float>(loop));
}

inline Color TweenLerp(const Color& a, const Color& b, float t, int64_t loop = 0) {
  return Color::Lerp(a, b, t + static_cast<float>(loop));
}

// Rotations take the shorter way round; incremental loops repeat the same turn.
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t, int64_t loop = 0) {
  Quaternion q = glm::slerp(a, b, t);
  if (loop != 0) {
    const Quaternion turn = b * glm::inverse(a);
    const float angle = glm::angle(turn);
    if (angle > 1e-6f) q = glm::angleAxis(angle * static_cast<float>(loop), glm::axis(turn)) * q;
  }
  return q;
}

}  // namespace af
