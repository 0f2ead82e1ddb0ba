#pragma once
// The sound settings every player can reach from the game screen: sound effects, music and
// vibration, each an on/off switch. A change is stored in the player record and heard (or felt) at
// once; the switches open on what is stored.
#include "platform/core/Ref.h"
#include "ui/BasePopup.h"

namespace af {

class Toggle;

class SoundPopup : public BasePopup {
 public:
  Ref<Toggle> _seToggle, _bgmToggle, _vibeToggle;

  void OnSeToggleValueChanged(bool isOn);
  void OnBgmToggleValueChanged(bool isOn);
  void OnVibeToggleValueChanged(bool isOn);

  // The desktop's M key: sound effects and music both off when either is on, else both on; stored
  // and applied like the switches (and shown by an open popup).
  static void ToggleMute();

 protected:
  void Awake() override;
};

}  // namespace af
