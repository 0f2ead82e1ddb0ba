/*
 * Parses colour codes and version strings strictly, giving a fixed fallback for malformed text,
 * and derives time stamps and the reset time from the ZnTimeUtil clock.
 */
#include "util/ZnUtil.h"

#include <charconv>
#include <regex>

#include "base/ZnTimeUtil.h"

namespace af {

namespace {
// Reads two characters unconditionally, so the caller must have checked the length first.
bool HexByte(std::string_view s, uint8_t& out) {
  unsigned v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + 2, v, 16);
  // The end check rejects a pair like "1G", which from_chars alone would accept as 1.
  if (ec != std::errc() || p != s.data() + 2) return false;
  out = static_cast<uint8_t>(v);
  return true;
}
}  // namespace

Color ZnUtil::GetColorFromCode(std::string_view code) {
  if (code.size() != 7 && code.size() != 9) return Color(0, 0, 0, 0);
  if (code[0] != '#') return Color(0, 0, 0, 0);
  uint8_t c[4] = {0, 0, 0, 255};
  // Six digits give n = 3 and leave alpha at 255; eight give n = 4.
  const size_t n = (code.size() - 1) / 2;
  for (size_t i = 0; i < n; ++i)
    if (!HexByte(code.substr(1 + i * 2, 2), c[i])) return Color(0, 0, 0, 0);
  return Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f);
}

std::string ZnUtil::GetTimeStampUrl(std::string_view url) {
  std::string out(url);
  out += url.find('?') == std::string_view::npos ? "?" : "&";
  out += "t=" + std::to_string(ZnTimeUtil::GetNow());
  return out;
}

int64_t ZnUtil::GetNextDate() {
  const int64_t now = ZnTimeUtil::GetNow();
  // The game clock counts local wall-clock seconds, so its days start at multiples of 86,400.
  constexpr int64_t kDay = 86400, kReset = 4 * 3600;
  // The second remainder keeps the offset within 0 to 86,399 even for a negative clock.
  int64_t dayStart = now - ((now % kDay) + kDay) % kDay;
  // At 03:59:59 this gives today's 04:00; at exactly 04:00:00 it already gives tomorrow's.
  return now - dayStart >= kReset ? dayStart + kDay + kReset : dayStart + kReset;
}

std::optional<AppVersionParts> ZnUtil::ParseVer(std::string_view s) {
  int32_t parts[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3 && start <= s.size(); ++i) {
    size_t dot = s.find('.', start);
    std::string_view part =
        s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
    if (part.empty() || ec != std::errc() || p != part.data() + part.size()) return std::nullopt;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // Parts not present stay 0, so "1.2" gives 1, 2, 0; a fourth part is never looked at.
  return AppVersionParts{parts[0], parts[1], parts[2]};
}

bool ZnUtil::IsUnlockTargetAppVer(std::string_view target, std::string_view appVer) {
  if (target.empty() || target == "null") return true;
  static const std::regex kVersionLike("[0-9]..*[0-9]");
  if (!std::regex_search(target.begin(), target.end(), kVersionLike)) return true;
  auto t = ParseVer(target);
  auto a = ParseVer(appVer);
  if (!t || !a) return true;
  // Compares Major, then Minor, then Patch as numbers, so 1.10.0 has reached 1.9.9 although it
  // sorts lower as text.
  return *a >= *t;
}

}  // namespace af
