#pragma once
// Opens web and store addresses with the system's handler. Only https, http and the store's
// market scheme are opened: addresses come from downloaded data and must not launch anything else.
// Mail drafts go through OpenMail alone, so a "mailto:" address can never arrive through OpenURL.
#include <string>
#include <string_view>
#include <vector>

namespace af {

struct UrlOpener {
  // Returns false (and opens nothing) for an address of another scheme or with control characters.
  static bool OpenURL(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // Opens "mailto:" + address + "?" + query. Refused (false, nothing opened) when the address is
  // empty or holds '?', '&', '%', '#', white space or control characters, or when the query, which
  // must already be percent-encoded, holds white space or control characters.
  static bool OpenMail(std::string_view address, std::string_view query);
  // Headless runs and tests record instead of launching a browser.
  static void SetRecordOnly(bool recordOnly);
  static const std::vector<std::string>& Opened();
  static void Reset();
};

}  // namespace af
