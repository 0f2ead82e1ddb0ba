/*
 * Turns a count and its maximum into a bar fill; infinite or NaN counts read as empty.
 */
#include "ingame/hud/BarFill.h"

#include <algorithm>
#include <cmath>

namespace af {

float BarFill::Fraction(double count, double max) {
  if (!std::isfinite(count) || std::isnan(max)) return 0.f;
  if (max <= 0.0) return count > 0.0 ? 1.f : 0.f;
  return static_cast<float>(std::clamp(count / max, 0.0, 1.0));
}

}  // namespace af
