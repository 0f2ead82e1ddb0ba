#pragma once
// Puts the progression screens into a freshly built game scene: the reward side of the progress bar
// (wrapping the bar the view already has), the unlock popup, the diamond multiplier offer of the
// diamond rewards, the upgrade popup (opened by the "Upgrade" area), the panels the other trigger
// areas open (reward item, trolley, map, locked building) and the reward items' countdown cells,
// each bound to the view's part for it, and the first stage's tutorial with its hooks. Call it after the HUD
// has set its own parts on the view, before the session starts; a second call on the same scene returns the
// parts of the first.
namespace af {

class InGamePresenter;
class LockedPopup;
class MapPopup;
class RewardItemCountDown;
class RewardItemPopup;
class RewardMultiplierPopup;
class StageProgress;
class TrolleyPopup;
class Tutorial;
class UpgradePopup;
class UnlockProgressPopup;

struct ProgressionParts {
  UpgradePopup* Upgrade = nullptr;
  UnlockProgressPopup* Unlock = nullptr;
  StageProgress* Progress = nullptr;
  RewardMultiplierPopup* Multiplier = nullptr;
  RewardItemPopup* RewardItem = nullptr;
  RewardItemCountDown* CountDown = nullptr;
  TrolleyPopup* Trolley = nullptr;
  MapPopup* Map = nullptr;
  LockedPopup* Locked = nullptr;
  ::af::Tutorial* Tutorial = nullptr;
};

ProgressionParts InstallProgression(InGamePresenter& presenter);

}  // namespace af
