/*
 * Runs the buying side of an upgrade tab. Init wires the cells' buttons once and redraws; a press
 * then raises the level through an UpgradeLine, reports and publishes the purchase, and calls the
 * popup's RefreshByPurchase. A coin purchase is settled within the press, while a video purchase
 * is settled in a callback that may come after the tab is gone.
 */
#include "progression/BaseTab.h"

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/ui/Button.h"
#include "progression/UpgradeCell.h"
#include "progression/UpgradePopup.h"

namespace af {

void BaseTab::Init(UpgradePopup& popup) {
  popup_ = &popup;
  // The counter object itself is replaced, so whoever watches it must subscribe again after Init.
  UpgradeCount = std::make_unique<ReactiveProperty<int32_t>>(0);
  // Wiring the buttons again would buy two levels with one press, so later calls only refresh.
  if (!_isInitCell) {
    _isInitCell = true;
    for (const CellLine& c : Cells()) {
      if (!c.Cell) continue;
      c.Cell->Init(c.Line.Level(), c.Line.MaxLevel());
      // Captured by value, because the list returned by Cells() no longer exists when a handler
      // runs.
      const UpgradeLine::Type type = c.Line.LineType();
      if (Button* coin = c.Cell->_upgradeButton.Get())
        Disposables().Add(coin->OnClick().Subscribe([this, type] { BuyWithCoins(type); }));
      if (Button* video = c.Cell->_rewardButton.Get())
        Disposables().Add(video->OnClick().Subscribe([this, type] { BuyWithVideo(type); }));
    }
  }
  Refresh();
}

void BaseTab::RefreshByPurchase() {
  Refresh();
}

void BaseTab::Refresh() {
  bool any = false;
  for (const CellLine& c : Cells()) {
    if (!c.Cell) continue;
    c.Cell->Refresh(c.Line.Level(), c.Line.NextCost(), c.Line.Title());
    any = any || c.Cell->CanPurchase;
  }
  if (GameObject* noti = Noti()) noti->SetActive(any);
}

bool BaseTab::IsBadgeShown() const {
  const GameObject* noti = Noti();
  return noti && noti->ActiveSelf();
}

bool BaseTab::BuyWithCoins(UpgradeLine::Type type) {
  const UpgradeLine line(type);
  if (!line.Buy()) return false;
  Service::Analytics().SendUpgradeType(type, line.Level(), false);
  MessageBroker::Default().Publish(type);
  UpgradeCount->SetValue(UpgradeCount->Value() + 1);
  if (popup_) popup_->RefreshByPurchase(*this);
  return true;
}

void BaseTab::BuyWithVideo(UpgradeLine::Type type) {
  // Checked before the video, so that none is played for a line with no level left.
  if (UpgradeLine(type).IsMax()) return;
  // The video reports later; the purchase reaches this tab only while its scene lives.
  Ref<BaseTab> self(this);
  Service::Ad().ShowRewardVideoAd([self, type] {
    BaseTab* tab = self.Get();
    if (!tab) return;
    const UpgradeLine line(type);
    // The level may have changed while the video ran, so the raise can still be refused; then
    // nothing is reported or published.
    if (!line.Raise()) return;
    Service::Analytics().SendUpgradeType(type, line.Level(), true);
    MessageBroker::Default().Publish(type);
    if (UpgradePopup* popup = tab->popup_) {
      popup->RefreshByPurchase(*tab);
      popup->AfterRewardedPurchase();
    }
  });
}

}  // namespace af
