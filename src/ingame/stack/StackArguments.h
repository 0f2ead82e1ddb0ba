#pragma once
// The settings a stack's owner gives it once: its starting count, its capacity, whether blocks that
// arrive stay visible, and whether it takes part in one trade at a time.
#include <cstdint>

#include "base/GlobalAntEnum.h"

namespace af {

struct StackArguments {
  int32_t DefaultStackCount = 0;
  int32_t MaxStackCount = 0;
  bool IsVisible = true;
  GlobalAntEnum::StackTaskType TaskType = GlobalAntEnum::StackTaskType::Single;
};

}  // namespace af
