#pragma once
// The data settings: the data-sharing switch (stored at once), a mail asking to delete all of the
// player's data, and the partner privacy links. The yes button is there only while sharing is on,
// and the delete mail can be asked for only while it is off.
#include <vector>

#include "platform/core/Ref.h"
#include "ui/BasePopup.h"

namespace af {

class GameObject;
class PartnerLinkCell;
class Toggle;

class GDPRConfigPopup : public BasePopup {
 public:
  Ref<Button> _deleteAllMyDataBtn;
  Ref<GameObject> _disableImageObject;
  Ref<Text> _deleteAllMyDataBtnText;
  Ref<Toggle> _shareMyDataToggle;
  Ref<GameObject> _scrollViewContent;
  float InputInterval = 0.5f;

  void OnClickDeleteAllMyData();
  void OnShareMyDataToggleValueChanged(bool isOn);
  // One row per partner link, in list order, under the scroll view's content.
  void SetPartnerLinkList();
  // For the first start, where only the yes button (data sharing on) may lead on.
  void HideCloseBtn() { SetButtonVisible(_closeBtn, false); }
  const std::vector<Ref<PartnerLinkCell>>& Cells() const { return cells_; }

 protected:
  void Awake() override;

 private:
  // The controls that follow the switch; the stored choice is left alone.
  void ShowSharing(bool isOn);
  std::vector<Ref<PartnerLinkCell>> cells_;
};

}  // namespace af
