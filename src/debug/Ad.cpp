/*
 * Fills a debug list with entries that drive the shared ad service, plus one switch that goes to
 * DebugService instead. Nothing is added when CreateList gives no list.
 */
#include "debug/Ad.h"

#include "base/Service.h"
#include "base/ServiceInterfaces.h"
#include "boot/DebugService.h"
#include "debug/DebugListView.h"

namespace af::debug_menu {

void Ad::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  // There is no header banner in this game; the switch is kept for the testers' habit.
  view->AddToggleItem("ヘッダーバナーの表示・非表示", nullptr, true);
  // Created as on, so the first tap on a fresh page asks for the banner to be hidden.
  view->AddToggleItem(
      "フッターバナーを表示・非表示",
      [](bool on) {
        if (on)
          Service::Ad().ShowBannerBottom();
        else
          Service::Ad().HideBannerBottom();
      },
      true);
  view->AddItem("インステ広告を表示する", [] {
    IAdService& ad = Service::Ad();
    ad.ShouldShowFullScreenAd = true;
    ad.ShowFullScreenAd([] {}, [] {});
  });
  view->AddItem("動画リワード広告を表示する", [] { Service::Ad().ShowRewardVideoAd([] {}, [] {}); });
  // Starts from the value DebugService reports when the page is built.
  view->AddToggleItem(
      "広告のデバックモード(表示しない)", [](bool on) { DebugService::SetIsDebugRemoveAdMode(on); },
      DebugService::IsDebugRemoveAdMode());
}

}  // namespace af::debug_menu
