#pragma once
// Compiled-in texts, and the three addresses and keys that come from the build settings.
#include <string>
#include <string_view>

namespace af {

struct GlobalWord {
  // A master-data date that means "no bound": a term starting or ending on it is open on that side.
  static constexpr std::string_view MasterNone = "none";
  // Title and body of the offline and network-error popups.
  static constexpr std::string_view FailDownloadMasterdataTitle = "Error";
  static constexpr std::string_view FailDownloadMasterdataWord = "Network is unstable...";
  // Title and body of the forced-update popup.
  static constexpr std::string_view ForceUpdateTitle = "Notice";
  static constexpr std::string_view ForceUpdateDesc = "Please update to the latest version from the store";

  // Build settings. They start empty and the app assigns them at start-up from the build settings file,
  // before anything reads them; nothing else writes them.
  static inline std::string TermsURL;
  static inline std::string PrivacyPolicyURL;
  static inline std::string TENJIN_API_KEY;  // 32 upper-case letters and digits
};

}  // namespace af
