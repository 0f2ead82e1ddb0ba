#include "ingame/hud/NumberFormat.h"

#include <array>

namespace af {

std::string NumberFormat::Short(int64_t value) {
  if (value < 0) {
    // The magnitude of the most negative value does not fit; it is far past anything a wallet holds.
    if (value == INT64_MIN) value = INT64_MIN + 1;
    return "-" + Short(-value);
  }
  if (value < 1000) return std::to_string(value);
  static constexpr std::array<const char*, 5> kSuffix{"K", "M", "B", "T", "Q"};
  int64_t unit = 1000;
  std::size_t index = 0;
  while (index + 1 < kSuffix.size() && value / unit >= 1000) {
    unit *= 1000;
    ++index;
  }
  const int64_t whole = value / unit;
  std::string text = std::to_string(whole);
  // One decimal while the whole part is short enough to leave room for it.
  if (whole < 100) {
    const int64_t tenth = (value % unit) / (unit / 10);
    if (tenth > 0) text += "." + std::to_string(tenth);
  }
  return text + kSuffix[index];
}

}  // namespace af
