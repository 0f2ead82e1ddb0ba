#pragma once
// Turning an object to face a point without ever producing a NaN rotation: a point that lies (almost)
// on the object's own position, or straight above or below it, leaves the facing as it was.
#include "platform/core/Transform.h"
#include "platform/core/Types.h"

namespace af {

struct Facing {
  // Below this squared length an offset counts as zero.
  static constexpr float kEpsilon = 1e-10f;

  // Looks at the world point, turning about the world up axis; true when the facing was changed.
  static bool LookAt(Transform& t, const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
  // The yaw-only rotation that faces the horizontal direction; false (and `out` untouched) for a
  // direction without a horizontal part.
  static bool YawTowards(const Vector3& direction, Quaternion& out);
};

}  // namespace af
