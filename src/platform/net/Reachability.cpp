/*
 * Answers from the forced value when one is set, otherwise from the browser's online flag or a
 * scan of the network interfaces.
 */
#include "platform/net/Reachability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace af {

namespace {
std::optional<bool> g_override;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
  g_override = reachable;
}

bool Reachability::HasAnyReachability() {
  // Tests that a value is set, not what it is: a forced false also returns here.
  if (g_override) return *g_override;
#if defined(__EMSCRIPTEN__)
  // A page sees no network interfaces, but the browser knows whether it is online.
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
    if (!it->ifa_addr) continue;
    const bool up = (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING);
    found = up && !(it->ifa_flags & IFF_LOOPBACK);
  }
  // The loop ends through found instead of returning, so the list is freed on a match too.
  freeifaddrs(list);
  return found;
#endif
}

}  // namespace af
