#pragma once
// Puts the progression screens into a freshly built game scene: the reward side of the progress bar
// (wrapping the bar the view already has), the unlock popup, the diamond multiplier offer of the
// diamond rewards, and the upgrade popup, which opens when
// the leader walks into the "Upgrade" area and closes with its button. Call it after the HUD has set
// its own parts on the view, before the session starts; a second call on the same scene returns the
// parts of the first.
namespace af {

class InGamePresenter;
class RewardMultiplierPopup;
class StageProgress;
class UpgradePopup;
class UnlockProgressPopup;

struct ProgressionParts {
  UpgradePopup* Upgrade = nullptr;
  UnlockProgressPopup* Unlock = nullptr;
  StageProgress* Progress = nullptr;
  RewardMultiplierPopup* Multiplier = nullptr;
};

ProgressionParts InstallProgression(InGamePresenter& presenter);

}  // namespace af
