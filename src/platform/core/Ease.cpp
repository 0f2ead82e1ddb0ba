/*
 * Turns a curve id and a progress value into an eased value through a constant table of function
 * pointers. Evaluate brings progress into 0..1, Lookup picks the row by the enum's integer value,
 * and the row's function does the arithmetic, so the curves are written for that range alone.
 * EaseName reads the same row. Nothing here is mutable, so calls do not depend on one another.
 */
#include "platform/core/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace af {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOutBack halves its curve, so it needs a larger constant to keep the same overshoot: InBack
// dips to about -0.1, and with 2.595 here the halved curve also dips to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) {
  return t;
}

float InSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float OutSine(float t) {
  return std::sin(t * kPi / 2);
}
float InOutSine(float t) {
  return -(std::cos(kPi * t) - 1) / 2;
}

float InQuad(float t) {
  return t * t;
}
float OutQuad(float t) {
  return 1 - (1 - t) * (1 - t);
}
float InOutQuad(float t) {
  // The second half is the first turned about the midpoint: t = 0.25 gives 0.125 and t = 0.75
  // gives 1 - 0.125 = 0.875. Both formulas give 0.5 at t = 0.5, so there is no jump.
  return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
}

float InCubic(float t) {
  return t * t * t;
}
float OutCubic(float t) {
  return 1 - std::pow(1 - t, 3.f);
}
float InOutCubic(float t) {
  return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
}

float InQuart(float t) {
  return t * t * t * t;
}
float OutQuart(float t) {
  return 1 - std::pow(1 - t, 4.f);
}
float InOutQuart(float t) {
  // The factor 8 makes the first half end at 0.5: 8 * 0.5^4 = 0.5.
  return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
}

float InQuint(float t) {
  return t * t * t * t * t;
}
float OutQuint(float t) {
  return 1 - std::pow(1 - t, 5.f);
}
float InOutQuint(float t) {
  return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
}

// The exponential curves never reach their ends on their own, so the ends are pinned.
float InExpo(float t) {
  return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
}
float OutExpo(float t) {
  return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
}
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}

float InCirc(float t) {
  // Needs t within 0..1: beyond that the root's argument is negative and the result is NaN.
  return 1 - std::sqrt(1 - t * t);
}
float OutCirc(float t) {
  return std::sqrt(1 - (t - 1) * (t - 1));
}
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
}

float InBack(float t) {
  return t * t * ((kBack + 1) * t - kBack);
}
float OutBack(float t) {
  const float u = t - 1;
  return 1 + u * u * ((kBack + 1) * u + kBack);
}
float InOutBack(float t) {
  if (t < 0.5f) return (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2;
  const float u = 2 * t - 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

// One full swing every 0.3 of the way, the usual elastic period.
float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The 10.75 shift puts the sine at -1 when t = 1, so the curve runs into the pinned 1 without a
  // step.
  return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The swing is 4.5 / 20 = 0.225 of the way here. At t = 0.5 the sine's argument is -1.125 * c, a
  // quarter turn back, so both halves give 0.5.
  constexpr float c = 2 * kPi / 4.5f;
  return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}

// Four parabolas of equal steepness that meet at 1. Each later branch shifts t to the distance
// from its own low point, then adds that point's height: at t = 2 / d the second arc gives 0.25 +
// 0.75 = 1. This works because n is d squared.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}
float InOutBounce(float t) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

struct EaseEntry {
  Ease ease;
  const char* name;
  float (*fn)(float);
};

// In enum order; the static_assert below and the lookup in Evaluate rely on it.
constexpr std::array<EaseEntry, kEaseCount> kEases = {{
    {Ease::Linear, "Linear", Linear},
    {Ease::InSine, "InSine", InSine},
    {Ease::OutSine, "OutSine", OutSine},
    {Ease::InOutSine, "InOutSine", InOutSine},
    {Ease::InQuad, "InQuad", InQuad},
    {Ease::OutQuad, "OutQuad", OutQuad},
    {Ease::InOutQuad, "InOutQuad", InOutQuad},
    {Ease::InCubic, "InCubic", InCubic},
    {Ease::OutCubic, "OutCubic", OutCubic},
    {Ease::InOutCubic, "InOutCubic", InOutCubic},
    {Ease::InQuart, "InQuart", InQuart},
    {Ease::OutQuart, "OutQuart", OutQuart},
    {Ease::InOutQuart, "InOutQuart", InOutQuart},
    {Ease::InQuint, "InQuint", InQuint},
    {Ease::OutQuint, "OutQuint", OutQuint},
    {Ease::InOutQuint, "InOutQuint", InOutQuint},
    {Ease::InExpo, "InExpo", InExpo},
    {Ease::OutExpo, "OutExpo", OutExpo},
    {Ease::InOutExpo, "InOutExpo", InOutExpo},
    {Ease::InCirc, "InCirc", InCirc},
    {Ease::OutCirc, "OutCirc", OutCirc},
    {Ease::InOutCirc, "InOutCirc", InOutCirc},
    {Ease::InBack, "InBack", InBack},
    {Ease::OutBack, "OutBack", OutBack},
    {Ease::InOutBack, "InOutBack", InOutBack},
    {Ease::InElastic, "InElastic", InElastic},
    {Ease::OutElastic, "OutElastic", OutElastic},
    {Ease::InOutElastic, "InOutElastic", InOutElastic},
    {Ease::InBounce, "InBounce", InBounce},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutBounce, "InOutBounce", InOutBounce},
}};

// Also catches a table that is too short: missing rows are zero-filled, so their ease reads as
// Linear and does not match their index.
constexpr bool TableInEnumOrder() {
  for (int i = 0; i < kEaseCount; ++i) {
    if (static_cast<int>(kEases[i].ease) != i) return false;
  }
  return true;
}
static_assert(TableInEnumOrder(), "kEases must list every Ease in enum order");

// A value outside the enum falls back to row 0, Linear, instead of reading past the table.
const EaseEntry& Lookup(Ease ease) {
  const int i = static_cast<int>(ease);
  return kEases[(i >= 0 && i < kEaseCount) ? i : 0];
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // NaN progress is treated as the start rather than poisoning every value it touches.
  if (!(t > 0)) t = 0;
  // Only the input is clamped; the result may leave 0..1 for the Back and Elastic curves.
  return Lookup(ease).fn(std::min(t, 1.f));
}

const char* EaseName(Ease ease) {
  return Lookup(ease).name;
}

}  // namespace af
