#pragma once
// The fill of a HUD bar from a count and its maximum: always within [0, 1], and never a division by
// a maximum of 0 or less (an empty bar, or a full one when something is counted against nothing).
#include <cstdint>

namespace af {

struct BarFill {
  static float Fraction(double count, double max);
};

}  // namespace af
