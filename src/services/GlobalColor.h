#pragma once
// Compiled-in colours.
#include "platform/core/Types.h"

namespace af {

struct GlobalColor {
  // Body colour of the leader and the minion ants, to which every colour change returns.
  static constexpr Color NormalAntColor{0.329f, 0.329f, 0.329f, 1.f};
};

}  // namespace af
