#pragma once
// Builds the game scene's HUD canvas (portrait 1080 x 1920 reference, inside the safe area) and hands
// its widgets to the view: stage label and progress bar at the top under the wallet, the capacity
// bar below them, the reward-exchange button on the right, the next-stage button at the bottom, the
// "full" and "combo" texts over the field, the warning blinker and the confetti. The panels the
// trigger areas open are the progression screens' own.
namespace af {

class BlinkUI;
class GameObject;
class InGameView;
class FloatingNumbers;
class WalletCounter;

struct HudLayout {
  struct Built {
    GameObject* Canvas = nullptr;
    BlinkUI* Blinker = nullptr;
    WalletCounter* Wallet = nullptr;
    FloatingNumbers* Numbers = nullptr;
  };
  // The HUD sorts above the joystick (10) and below the fade panel (90) and the popups.
  static constexpr int kSortOrder = 20;

  static Built Build(InGameView& view);
};

}  // namespace af
