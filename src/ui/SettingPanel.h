#pragma once
// The settings buttons over the game screen, owned by the popup manager. The sound button is there in
// every time zone and opens the sound settings; the settings button is shown only in GDPR time zones
// and opens the settings popup. Both stay hidden while one of those popups is open.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Button;

class SettingPanel : public Component {
 public:
  Ref<Button> _settingBtn;
  Ref<Button> _soundBtn;

  void Show();
  void Hide();
  bool IsShown() const;
  void ShowConfigPopup();
  void ShowGDPRConfigPopup();
  void ShowSoundPopup();

 protected:
  void Start() override;
};

}  // namespace af
