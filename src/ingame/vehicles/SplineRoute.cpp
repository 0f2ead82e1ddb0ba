#include "ingame/vehicles/SplineRoute.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace af {

namespace {

// Chords per segment when the length is summed; the routes are gentle, so this is far below a
// millimetre of error on a ten-unit segment.
constexpr int kLengthSamples = 64;
// Knot intervals of coinciding points, kept above 0 so the tangents stay finite.
constexpr float kMinKnotInterval = 1e-4f;

}  // namespace

float SplineRoute::KnotInterval(const Vector3& a, const Vector3& b) {
  return std::max(std::sqrt(glm::length(b - a)), kMinKnotInterval);
}

SplineRoute::Place SplineRoute::Locate(float u) const {
  Place place;
  const int segments = SegmentCount();
  u = std::clamp(std::isfinite(u) ? u : 0.f, 0.f, 1.f);
  float total = 0.f;
  for (int i = 0; i < segments; ++i)
    total += KnotInterval(Points[static_cast<size_t>(i)], Points[static_cast<size_t>(i + 1)]);
  // u runs evenly over the knots, so the curve is as smooth in u as in its own parameter.
  float at = u * total;
  for (int i = 0; i < segments; ++i) {
    const float d = KnotInterval(Points[static_cast<size_t>(i)], Points[static_cast<size_t>(i + 1)]);
    if (at <= d || i == segments - 1) {
      place.segment = i;
      place.f = std::clamp(at / d, 0.f, 1.f);
      place.dfdu = total / d;
      return place;
    }
    at -= d;
  }
  return place;
}

SplineRoute::Local SplineRoute::Evaluate(float u) const {
  Local out;
  const int segments = SegmentCount();
  if (Points.empty()) return out;
  if (segments == 0) {
    out.point = Points.front();
    return out;
  }
  const Place place = Locate(u);
  const int s = place.segment;
  const float f = place.f;
  // The ends are continued by mirrored points, so the curve starts and ends along its first and
  // last chords.
  const Vector3& p1 = Points[static_cast<size_t>(s)];
  const Vector3& p2 = Points[static_cast<size_t>(s + 1)];
  const Vector3 p0 = s > 0 ? Points[static_cast<size_t>(s - 1)] : p1 * 2.f - p2;
  const Vector3 p3 = s + 2 <= segments ? Points[static_cast<size_t>(s + 2)] : p2 * 2.f - p1;
  // Centripetal knots (square roots of the chord lengths): unlike evenly spaced knots, a short
  // segment beside a long one neither overshoots nor doubles back, so a rider never runs backwards.
  const float d01 = KnotInterval(p0, p1);
  const float d12 = KnotInterval(p1, p2);
  const float d23 = KnotInterval(p2, p3);
  // The tangents of the non-uniform curve at p1 and p2, scaled to the segment's own parameter.
  const Vector3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
  const Vector3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
  const float f2 = f * f;
  const float f3 = f2 * f;
  out.point = (2.f * f3 - 3.f * f2 + 1.f) * p1 + (f3 - 2.f * f2 + f) * m1 + (-2.f * f3 + 3.f * f2) * p2 +
              (f3 - f2) * m2;
  const Vector3 dPdf = (6.f * f2 - 6.f * f) * p1 + (3.f * f2 - 4.f * f + 1.f) * m1 +
                       (-6.f * f2 + 6.f * f) * p2 + (3.f * f2 - 2.f * f) * m2;
  out.velocity = dPdf * place.dfdu;
  return out;
}

Vector3 SplineRoute::GetPoint(float u) const {
  if (Points.empty()) return GetTransform().Position();
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  return Vector3(m * glm::vec4(Evaluate(u).point, 1.f));
}

Vector3 SplineRoute::GetVelocity(float u) const {
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  return Vector3(m * glm::vec4(Evaluate(u).velocity, 0.f));
}

Vector3 SplineRoute::GetDirection(float u) const {
  const Vector3 v = GetVelocity(u);
  const float len2 = glm::dot(v, v);
  if (len2 < 1e-12f) return GetTransform().Forward();
  return v / std::sqrt(len2);
}

float SplineRoute::GetTwist(float u) const {
  if (Twists.empty()) return 0.f;
  if (SegmentCount() == 0) return Twists.front();
  const Place place = Locate(u);
  auto twist = [this](int i) {
    return i < static_cast<int>(Twists.size()) ? Twists[static_cast<size_t>(i)] : 0.f;
  };
  return twist(place.segment) + (twist(place.segment + 1) - twist(place.segment)) * place.f;
}

float SplineRoute::Length() const {
  const int samples = SegmentCount() * kLengthSamples;
  if (samples == 0) return 0.f;
  float length = 0.f;
  Vector3 previous = GetPoint(0.f);
  for (int i = 1; i <= samples; ++i) {
    const Vector3 next = GetPoint(static_cast<float>(i) / static_cast<float>(samples));
    length += glm::length(next - previous);
    previous = next;
  }
  return length;
}

}  // namespace af
