/*
 * Connects the two buttons to the popups they open. A tap opens the popup and hides the buttons,
 * and the popup's OnHide brings them back through Show. The settings popup can hand over to the
 * data settings popup, which then takes on that duty and also keeps the bottom banner away while
 * it is open.
 */
#include "ui/SettingPanel.h"

#include <memory>

#include "audio/ZnVibrateManager.h"
#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/ConfigPopup.h"
#include "ui/GDPRConfigPopup.h"
#include "ui/SoundPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {

void SettingPanel::Start() {
  if (auto* b = _settingBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([this] {
      if (auto* vibe = ZnVibrateManager::Instance()) vibe->PlayVibrate(VibrateType::Medium);
      ShowConfigPopup();
      Hide();
    }));
  if (auto* b = _soundBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([this] {
      ShowSoundPopup();
      Hide();
    }));
}

// Outside GDPR time zones only the sound button is switched on; the settings button is left as it
// was, and Hide is what switches it off.
void SettingPanel::Show() {
  if (auto* b = _soundBtn.Get()) b->GetGameObject().SetActive(true);
  if (!Service::GDPR().IsGDPRTimeZone()) return;
  if (auto* b = _settingBtn.Get()) b->GetGameObject().SetActive(true);
}

void SettingPanel::Hide() {
  if (auto* b = _settingBtn.Get()) b->GetGameObject().SetActive(false);
  if (auto* b = _soundBtn.Get()) b->GetGameObject().SetActive(false);
}

bool SettingPanel::IsShown() const {
  auto* b = _settingBtn.Get();
  return b && b->GetGameObject().ActiveInHierarchy();
}

void SettingPanel::ShowSoundPopup() {
  auto* manager = ZnPopupManager::Instance();
  auto* popup = manager ? manager->Create<SoundPopup>(Popup::SoundPopup) : nullptr;
  if (!popup) {
    Show();
    return;
  }
  Ref<SettingPanel> self(this);
  popup->Disposables().Add(popup->OnHide().Subscribe([self] {
    if (auto* panel = self.Get()) panel->Show();
  }));
  popup->Show();
}

void SettingPanel::ShowConfigPopup() {
  auto* manager = ZnPopupManager::Instance();
  auto* popup = manager ? manager->Create<ConfigPopup>(Popup::ConfigPopup) : nullptr;
  if (!popup) {
    // Nothing opened, so the button must not stay hidden.
    Show();
    return;
  }
  // The handlers live with the popup; the panel may be gone by the time they run.
  Ref<SettingPanel> self(this);
  Ref<ConfigPopup> config(popup);
  // Tells the OnHide handler whether the popup closes for good or gives way to the data settings.
  // It is shared because both handlers use it after this function has returned.
  auto dataSettingAsked = std::make_shared<bool>(false);
  popup->Disposables().Add(popup->OnClickDataSetting().Subscribe([self, config, dataSettingAsked] {
    *dataSettingAsked = true;
    // The next popup is created before this one hides, so the manager's count of open popups does
    // not fall to zero in between and the dimming panel stays up.
    if (auto* panel = self.Get()) panel->ShowGDPRConfigPopup();
    if (auto* p = config.Get()) p->Hide();
  }));
  popup->Disposables().Add(popup->OnHide().Subscribe([self, dataSettingAsked] {
    // The buttons now wait for the data settings popup, which shows them when it closes or when it
    // cannot be created.
    if (*dataSettingAsked) return;
    if (auto* panel = self.Get()) panel->Show();
  }));
  popup->Show();
}

void SettingPanel::ShowGDPRConfigPopup() {
  // The banner goes before the popup is created, so a failed creation has to run closed as well to
  // bring it back.
  Service::Ad().HideBannerBottom();
  auto* manager = ZnPopupManager::Instance();
  auto* popup = manager ? manager->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup) : nullptr;
  Ref<SettingPanel> self(this);
  auto closed = [self] {
    Service::Ad().ShowBannerBottom();
    if (auto* panel = self.Get()) panel->Show();
  };
  if (!popup) {
    closed();
    return;
  }
  popup->Disposables().Add(popup->OnHide().Subscribe(closed));
  popup->Show();
}

}  // namespace af
