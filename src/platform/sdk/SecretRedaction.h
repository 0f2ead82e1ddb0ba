#pragma once
// What the desktop SDK stand-ins write in place of a key or token: never the secret itself, since
// their files (events.jsonl) and the log are read, copied and attached to reports. "****" followed by
// the last four characters when the secret has at least 16 (enough to tell which key a build used),
// "****" alone for a shorter one, and the empty text for none (so "no key configured" still shows).
#include <string>
#include <string_view>

namespace af {

inline std::string RedactSecret(std::string_view secret) {
  constexpr std::string_view kMask = "****";
  constexpr std::size_t kShown = 4;
  constexpr std::size_t kLongEnoughToShowItsEnd = 16;
  if (secret.empty()) return {};
  std::string redacted(kMask);
  if (secret.size() >= kLongEnoughToShowItsEnd) redacted += secret.substr(secret.size() - kShown);
  return redacted;
}

}  // namespace af
