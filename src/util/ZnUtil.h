#pragma once
// Small stateless helpers: colour codes, time-stamped addresses, the daily reset time, version
// comparison and safe callback calls.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Types.h"

namespace af {

struct AppVersionParts {
  int32_t Major = 0, Minor = 0, Patch = 0;
  friend auto operator<=>(const AppVersionParts&, const AppVersionParts&) = default;
};

struct ZnUtil {
  // "#RRGGBB" or "#RRGGBBAA"; anything else gives (0, 0, 0, 0).
  static Color GetColorFromCode(std::string_view colorCode);
  // Appends "?t=" (or "&t=" when the address has a query) and the game clock's seconds.
  static std::string GetTimeStampUrl(std::string_view url);
  // Unix seconds (game clock) of the next daily reset at 04:00.
  static int64_t GetNextDate();
  // True when the app version has reached the target. A target that is "null", empty or not a
  // version (no digit, character, later digit), or any version text that does not read as numbers,
  // gives true: a wrong answer here would lock players out.
  static bool IsUnlockTargetAppVer(std::string_view target, std::string_view appVer);
  // The first three dot-separated parts; nullopt when a present part is not a decimal integer.
  static std::optional<AppVersionParts> ParseVer(std::string_view baseStr);
  static void SafeCall(const std::function<void(bool)>& event, bool value) {
    if (event) event(value);
  }
};

}  // namespace af
