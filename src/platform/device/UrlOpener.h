#pragma once
// Opens web and store addresses with the system's handler. Only https, http and the store's
// market scheme are opened: addresses come from downloaded data and must not launch anything else.
#include <string>
#include <string_view>
#include <vector>

namespace af {

struct UrlOpener {
  // Returns false (and opens nothing) for an address of another scheme or with control characters.
  static bool OpenURL(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // Headless runs and tests record instead of launching a browser.
  static void SetRecordOnly(bool recordOnly);
  static const std::vector<std::string>& Opened();
  static void Reset();
};

}  // namespace af
