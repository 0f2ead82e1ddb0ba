/*
 * Passes the call straight to EventSystem and keeps no state.
 */
#include "platform/ui/UiFrame.h"

#include "platform/ui/EventSystem.h"

namespace af {

void UiFrame() {
  EventSystem::Process();
}

}  // namespace af
