#pragma once
// Shows the network-error popup ("Error" / "Network is unstable...") and tells the player, once for
// each run of failed saves, that progress cannot be saved (storage full, or another write failure).
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/ZnSingletonComponent.h"
#include "platform/core/Ref.h"
#include "ui/CommonPopup.h"

namespace af {

class ErrorPopupManager : public ZnSingletonComponent<ErrorPopupManager> {
 public:
  void ShowNetworkError(std::function<void()> onYes = nullptr);
  void HideNetworkError();
  CommonPopup* Current();

  static constexpr std::string_view kStorageFullTitle = "Storage Full";
  static constexpr std::string_view kStorageFullWord =
      "Your progress cannot be saved because the phone's storage is full. Free up some space. Your progress "
      "is kept while the game runs and saved as soon as there is room.";
  static constexpr std::string_view kSaveFailedTitle = "Progress Not Saved";
  static constexpr std::string_view kSaveFailedWord =
      "Your progress cannot be saved right now. It is kept while the game runs and saved as soon as "
      "possible.";
  // The save-failure popup on screen, or null.
  CommonPopup* CurrentSaveError() { return _savePopup.Get(); }

 protected:
  // Watches the saves of the catalogue: the first failure after the stored state was up to date shows
  // the save-failure popup; its yes button tries the pending save again.
  void Update() override;

 private:
  void ShowSaveError(bool storageFull);

  Ref<CommonPopup> _popup;
  Ref<CommonPopup> _savePopup;
  int32_t _saveFailuresShown = 0;
};

}  // namespace af
