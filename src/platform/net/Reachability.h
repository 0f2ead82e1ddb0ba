#pragma once
// Whether the device has any network connection. On the desktop: some interface other than
// loopback is up and has an address; in a browser: the browser says it is online. Tests and the
// command line can force the answer.
#include <optional>

namespace af {

struct Reachability {
  static bool HasAnyReachability();
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace af
