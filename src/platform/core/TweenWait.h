#pragma once
// Lets a routine wait for a tween: `co_await WaitForCompletion(tween);` resumes in the routine phase
// of the first frame after the tween has ended, whether it completed, was killed or died with its
// target.
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace af {

inline RoutineWaiter WaitForCompletion(Tween tween) {
  return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace af
