#pragma once
// Makes popups from their templates, counts and stacks them, and owns the overlays above the game
// screen: the input-block panel, the loading indicator, the wallet, the key panel, the settings
// button and the hidden diagnostics button.
#include <string_view>
#include <vector>

#include "base/ZnSingletonComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "ui/BasePopup.h"

namespace af {

class Button;
class KeyPanel;
class SettingPanel;
class WalletPanel;

class ZnPopupManager : public ZnSingletonComponent<ZnPopupManager> {
 public:
  // The template of each popup type, under "Prefabs/Popup".
  static std::string_view TemplatePath(Popup type);

  // Makes a popup of the template `type` under the popup root; null when the template cannot be
  // loaded or has no popup of class T.
  template <class T = BasePopup>
  T* Create(Popup type, bool wallet = false) {
    BasePopup* popup = CreatePopup(type, wallet);
    T* typed = dynamic_cast<T*>(popup);
    if (popup && !typed) World::Get().Destroy(&popup->GetGameObject());
    return typed;
  }

  void IncreaseCount(BasePopup* popup);
  void DecreaseCount();
  void RemoveAll();
  int PopupCount() const { return popupCount_; }

  void ShowLoading();
  void HideLoading();
  bool IsLoading() const;
  void ShowWallet();
  void HideWallet();
  void ShowKey(int keyCount);
  void HideKey();
  void ShowSetting();
  void HideSetting();

  // The overlays, for the screens that refresh them and for tests.
  bool IsInputBlocked() const;
  bool IsWalletShown() const;
  // Whether the counters are drawn under the dimming panel (the top popup was made without them).
  bool AreCountersDimmed() const { return countersBelow_; }
  WalletPanel* Wallet() const { return _wallet.Get(); }
  KeyPanel* Key() const { return _key.Get(); }
  SettingPanel* Setting() const { return _setting.Get(); }
  Transform* Root() const;
  // The popups not yet destroyed, oldest first, and the newest of them.
  std::vector<BasePopup*> OpenPopups() const;
  BasePopup* Top() const;
  // Taps on the hidden diagnostics button (tests tap it through its Button).
  Button* DiagnosticsButton() const { return _showMaxMenuBtn.Get(); }
  bool IsDiagnosticsValid() const { return _isValidShowMaxMenu; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  BasePopup* CreatePopup(Popup type, bool wallet);
  void BuildOverlays();
#if !defined(ANTFEAST_RELEASE_BUILD)
  void OnTapShowMaxMenu();
#endif

  Ref<GameObject> _rootObject;
  Ref<GameObject> _inputBlockPanel;
  Ref<GameObject> _loading;
  Ref<WalletPanel> _wallet;
  // The wallet and key counters sit in one of two layers: above the popups, or below the input-block
  // panel (dimmed with the screen) while the topmost popup was made without the wallet.
  Ref<GameObject> _countersAbove, _countersBelow;
  bool countersBelow_ = false;
  Ref<KeyPanel> _key;
  Ref<SettingPanel> _setting;
  Ref<Button> _showMaxMenuBtn;
  int _tapShowMaxMenuCount = 0;
  bool _isValidShowMaxMenu = true;
  int popupCount_ = 0;
  std::vector<Ref<BasePopup>> _displayedStack;
};

}  // namespace af
