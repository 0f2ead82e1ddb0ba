#pragma once
// The settings button over the game screen, owned by the popup manager. It is shown only in GDPR
// time zones; a tap opens the settings popup, and the button stays hidden while the settings or the
// data settings are open.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Button;

class SettingPanel : public Component {
 public:
  Ref<Button> _settingBtn;

  void Show();
  void Hide();
  bool IsShown() const;
  void ShowConfigPopup();
  void ShowGDPRConfigPopup();

 protected:
  void Start() override;
};

}  // namespace af
