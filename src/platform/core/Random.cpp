#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace af {
namespace {

// Value() draws one of 2^24 + 1 evenly spaced steps: 2^24 is where float still holds every integer,
// so each step is exact and 1.0 itself is one of them.
constexpr uint64_t kSteps = uint64_t{1} << 24;

}  // namespace

Random::Random(uint64_t seed) : engine_(seed) {}

Random& Random::Default() {
  static Random generator;
  return generator;
}

void Random::InitState(uint64_t seed) {
  Default().engine_.seed(seed);
}

uint64_t Random::Below(uint64_t boundInclusive) {
  if (boundInclusive == std::numeric_limits<uint64_t>::max()) return engine_();
  const uint64_t span = boundInclusive + 1;
  // Draws at or above the last whole multiple of span would favour the low results; redraw them.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t x = engine_();
  while (x >= limit) x = engine_();
  return x % span;
}

int Random::Range(int a, int b) {
  if (a > b) std::swap(a, b);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  return static_cast<float>(Below(kSteps)) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
  const float v = Value();
  // This form gives exactly a at 0 and exactly b at 1; the clamp keeps rounding inside the ends.
  const float x = a * (1 - v) + b * v;
  return std::clamp(x, std::min(a, b), std::max(a, b));
}

Vector3 Random::InsideUnitSphere() {
  // Rejection keeps the points uniform; about half the draws land inside, so this ends quickly.
  for (;;) {
    const Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float len2 = glm::dot(p, p);
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

}  // namespace af
