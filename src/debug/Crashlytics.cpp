/*
 * Offers one entry that records a test crash through Reporter, and logs a warning when there is no
 * reporter or the recording fails.
 */
#include "debug/Crashlytics.h"

#include "debug/DebugListView.h"
#include "platform/core/Log.h"
#include "platform/sdk/ICrashReportingSdk.h"

namespace af::debug_menu {

void Crashlytics::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  // The handler holds a Ref, so a tap after the page is gone does nothing.
  Ref<Crashlytics> self(this);
  view->AddItem("テストクラッシュを送信する", [self] {
    if (Crashlytics* page = self.Get()) page->SendTestCrash();
  });
}

bool Crashlytics::SendTestCrash() {
  if (!Reporter) {
    Log::Warn("debug menu: no crash reporting in this run");
    return false;
  }
  if (Reporter->RecordTestCrash("test crash from the debug menu")) return true;
  Log::Warn("debug menu: the test crash could not be recorded");
  return false;
}

}  // namespace af::debug_menu
