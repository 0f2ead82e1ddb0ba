#pragma once
// Tracking consent. This platform has no system dialog: the step ends on the next frame.
#include "platform/core/Routine.h"

namespace af {

struct AttManager {
  static Routine ShowAttPopup();
};

}  // namespace af
