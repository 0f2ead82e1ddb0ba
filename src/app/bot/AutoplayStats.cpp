/*
 * Builds the run-wide record on the first Get call.
 */
#include "app/bot/AutoplayStats.h"

namespace af {

AutoplayStats& AutoplayStats::Get() {
  static AutoplayStats stats;
  return stats;
}

}  // namespace af
