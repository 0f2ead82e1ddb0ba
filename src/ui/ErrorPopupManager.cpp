/*
 * Raises two independent error popups, one for the network and one for failed saves, each held by
 * its own reference. Showing either first hides its predecessor, so the reference follows the
 * newest one. Network errors are shown on request, while save errors are found by Update, which
 * compares a counter.
 */
#include "ui/ErrorPopupManager.h"

#include "data/ZnDataManager.h"
#include "services/GlobalWord.h"
#include "ui/ZnPopupManager.h"

namespace af {

void ErrorPopupManager::ShowNetworkError(std::function<void()> onYes) {
  HideNetworkError();
  auto* manager = ZnPopupManager::Instance();
  if (!manager) return;
  auto* popup = manager->Create<CommonPopup>(Popup::Common, false);
  if (!popup) return;
  popup->Init(std::string(GlobalWord::FailDownloadMasterdataTitle),
              std::string(GlobalWord::FailDownloadMasterdataWord));
  popup->YesEvent.Append([this, onYes] {
    // The reference is emptied before onYes runs, so onYes may raise a new network error; in the
    // other order that new popup would be hidden at once.
    HideNetworkError();
    if (onYes) onYes();
  });
  _popup = Ref<CommonPopup>(popup);
  popup->Show();
}

void ErrorPopupManager::HideNetworkError() {
  if (auto* p = _popup.Get()) p->Hide();
  _popup = {};
}

CommonPopup* ErrorPopupManager::Current() {
  return _popup.Get();
}

void ErrorPopupManager::Update() {
  auto* data = ZnDataManager::Instance();
  if (!data) return;
  const auto& status = data->M().GetSaveStatus();
  // The counter is compared, not a failed state: when FailureRuns goes from 0 to 1 the popup comes
  // once, later frames with 1 return here, and 2 brings it again.
  if (status.FailureRuns <= _saveFailuresShown) return;
  _saveFailuresShown = status.FailureRuns;
  ShowSaveError(status.StorageFull());
}

void ErrorPopupManager::ShowSaveError(bool storageFull) {
  if (auto* p = _savePopup.Get()) p->Hide();
  _savePopup = {};
  auto* manager = ZnPopupManager::Instance();
  if (!manager) return;
  auto* popup = manager->Create<CommonPopup>(Popup::Common, false);
  if (!popup) return;
  popup->Init(std::string(storageFull ? kStorageFullTitle : kSaveFailedTitle),
              std::string(storageFull ? kStorageFullWord : kSaveFailedWord));
  popup->YesEvent.Append([this] {
    if (auto* p = _savePopup.Get()) p->Hide();
    _savePopup = {};
    // The player may have made room meanwhile.
    if (auto* data = ZnDataManager::Instance()) data->M().RetryPendingSaves();
  });
  _savePopup = Ref<CommonPopup>(popup);
  popup->Show();
}

}  // namespace af
