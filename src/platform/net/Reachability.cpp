#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace af {

namespace {
std::optional<bool> g_override;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
  g_override = reachable;
}

bool Reachability::HasAnyReachability() {
  if (g_override) return *g_override;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
    if (!it->ifa_addr) continue;
    const bool up = (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING);
    found = up && !(it->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace af
