#pragma once
// A route through a few control points, for the trolleys: a centripetal Catmull-Rom curve through
// every point, read by a parameter u in [0, 1] that runs evenly over the curve's knots. It answers
// the point, the direction, the twist angle and the velocity (the derivative of the point by u) at
// u, in world space, and its length. Equal steps of u are not equal distances, so riders correct
// their speed by the velocity.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class SplineRoute : public Component {
 public:
  // The control points in the route object's local space; the curve passes through each of them.
  std::vector<Vector3> Points;
  // Twist (roll about the direction) in degrees at each control point, blended linearly between
  // them; missing entries read 0.
  std::vector<float> Twists;
  // Length along its deform axis of the segment mesh the route bends along itself; 0 when the route
  // deforms no mesh.
  float DeformSegmentLength = 0.f;

  bool DeformsMesh() const { return DeformSegmentLength > 0.f; }
  int SegmentCount() const { return Points.size() < 2 ? 0 : static_cast<int>(Points.size()) - 1; }

  // u is clamped to [0, 1]. A route of one point is that point; a route of none is the object's
  // own position. Both have no velocity and the direction of the object's forward axis.
  Vector3 GetPoint(float u) const;
  // The unit tangent at u.
  Vector3 GetDirection(float u) const;
  float GetTwist(float u) const;
  // dP/du in world units per whole route.
  Vector3 GetVelocity(float u) const;
  // The world length of the route, summed over fine chords.
  float Length() const;

 private:
  struct Local {
    Vector3 point{0.f};
    Vector3 velocity{0.f};
  };
  // Where u falls: the segment, the parameter within it, and df/du.
  struct Place {
    int segment = 0;
    float f = 0.f;
    float dfdu = 1.f;
  };
  Place Locate(float u) const;
  Local Evaluate(float u) const;
  static float KnotInterval(const Vector3& a, const Vector3& b);
};

}  // namespace af
