#pragma once
// Compiled-in numbers of the app shell (the game's tuning comes from the parameter table instead).
#include <cstdint>

namespace af {

struct GlobalParameter {
  static constexpr int32_t Fps = 30;             // target frame rate set at boot
  static constexpr int32_t TimeOutSeconds = 30;  // time-out of one master-data download request
};

}  // namespace af
