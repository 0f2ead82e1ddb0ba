#include "ingame/shared/Facing.h"

#include <cmath>

namespace af {

bool Facing::LookAt(Transform& t, const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 offset = worldPoint - t.Position();
  if (glm::dot(offset, offset) < kEpsilon) return false;
  // Looking along the up axis has no defined roll; keep the facing rather than guess one.
  const float upLength2 = glm::dot(worldUp, worldUp);
  if (upLength2 < kEpsilon) return false;
  const Vector3 cross = glm::cross(offset, worldUp);
  if (glm::dot(cross, cross) < kEpsilon * glm::dot(offset, offset) * upLength2) return false;
  t.LookAt(worldPoint, worldUp);
  return true;
}

bool Facing::YawTowards(const Vector3& direction, Quaternion& out) {
  const float h2 = direction.x * direction.x + direction.z * direction.z;
  if (!(h2 >= kEpsilon)) return false;  // also refuses NaN
  out = glm::angleAxis(std::atan2(direction.x, direction.z), Vector3(0, 1, 0));
  return true;
}

}  // namespace af
