/*
 * Shows the game clock in an entry that is rewritten each frame while the list is open, and offers
 * two ways to change it. Syncing turns the manual time off and starts a request for the server's
 * time. Manual setting opens the list of a second page under the same Root.
 */
#include "debug/Time.h"

#include "base/ZnTimeUtil.h"
#include "boot/DebugService.h"
#include "boot/ServerTime.h"
#include "debug/DebugClock.h"
#include "debug/DebugItem.h"
#include "debug/DebugListView.h"
#include "debug/ManualTimeMenu.h"
#include "platform/core/Log.h"

namespace af::debug_menu {

std::string Time::ClockTitle() {
  return "設定時刻: " + FormatClock(ZnTimeUtil::GetNow());
}

void Time::SetRoot(GameObject* root) {
  Menu::SetRoot(root);
  if (ManualTimeMenu* manual = _manualTimeMenu.Get()) manual->SetRoot(root);
}

void Time::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  // The entry is remembered so that Refresh can rewrite it; the Refresh right after gives it its
  // colour before the first Update.
  clockItem_ = view->AddItem(ClockTitle(), nullptr);
  Refresh();
  Ref<Time> self(this);
  view->AddItem("サーバー時刻と同期", [self] {
    // Comes before the page check, so the manual time ends even when the page itself is gone.
    DebugService::SetManualDateTime(false, 0);
    Time* page = self.Get();
    if (!page) return;
    // The request outlives the list: it runs on the page, which stays for the whole run.
    page->StartRoutine(ServerTime::GetServerTimeAsync(
        nullptr, [] { Log::Warn("debug menu: the server time could not be read"); }));
  });
  view->AddItem("手動設定", [self] {
    if (Time* page = self.Get())
      if (ManualTimeMenu* manual = page->_manualTimeMenu.Get()) {
        manual->SetRoot(page->Root.Get());
        manual->Show();
      }
  });
}

void Time::Update() {
  // The refresh runs while the page's list is open.
  if (list.Get()) Refresh();
}

void Time::Refresh() {
  if (DebugItem* item = clockItem_.Get())
    item->SetTitle(ClockTitle(), DebugService::IsManualDateTime() ? ColorEnum::Green : ColorEnum::White);
}

}  // namespace af::debug_menu
