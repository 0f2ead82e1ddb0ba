#pragma once
// The Loading scene's presenter: on its first frame it runs the boot routine, which prepares the
// whole program and ends by loading the InGame scene.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace af {

class LoadingPresenter : public Component {
 public:
  // The steps the boot routine calls; public so that tests can drive one at a time.
  Routine LoadingAppAsync();
  Routine ShowConfirmationOfTermsPopup();
  Routine ShowGDPRConfigPopup();
  Routine ShowForceUpdateAppPopup();
  Routine ShowOfflinePopup();
  void SetTenjin();
  // The player's data cannot be opened: a popup whose yes quits.
  void ShowStoreErrorPopup();

 protected:
  void Start() override;

 private:
  // The master step's failure handler: the offline popup stays and every routine of this
  // presenter, the boot routine included, is stopped.
  void OnMasterDownloadFailed();
};

}  // namespace af
