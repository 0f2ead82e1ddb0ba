#pragma once
// The running app's version text (the package's version name).
#include <string>

namespace af {

struct ZnAppVersion {
  static std::string GetAppVersion();
  // QA: the version the gate sees instead of the build's own; empty restores it.
  static void SetOverride(std::string version);
};

}  // namespace af
