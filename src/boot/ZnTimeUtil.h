#pragma once
// The game clock: whole seconds since 1970 plus the offset learnt from the server's time.
#include <cstdint>

namespace af {

struct ZnTimeUtil {
  static int64_t GetNow();
  // Seconds added to the device clock; set when the server time is known.
  static void SetServerTimeOffset(int64_t seconds);
  static int64_t ServerTimeOffset();
};

}  // namespace af
