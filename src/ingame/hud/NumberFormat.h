#pragma once
// Short texts for the HUD's numbers: up to 999 as they are, then thousands, millions, billions and
// trillions with at most one decimal ("1.2K", "34.5M", "999K"), cut rather than rounded so that a
// counter never shows more than the player has.
#include <cstdint>
#include <string>

namespace af {

struct NumberFormat {
  static std::string Short(int64_t value);
};

}  // namespace af
