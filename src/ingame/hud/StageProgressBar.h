#pragma once
// The stage's progress bar on the HUD: blocks produced against the stage's total, with the three
// reward markers of the stage order placed at their thresholds. Passing a threshold turns its marker
// into a star and hands the reward to whoever grants it (the progress rewards), through a hook.
#include <array>
#include <cstdint>
#include <functional>

#include "base/GlobalAntEnum.h"
#include "data/records/StageRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Image;
class ProgressRewardMarker;
class RectTransform;
class Text;

class StageProgressBar : public Component {
 public:
  Ref<Image> _bar;
  Ref<Text> _percentText;
  StageOrderEntity _order;
  int32_t _maxCount = 0;
  std::array<Ref<ProgressRewardMarker>, 3> _progressReward;

  // A threshold passed during play: grant the slot's reward and show its popup. The marker's star is
  // already shown when it runs.
  std::function<void(GlobalAntEnum::ClearType, const StageOrderEntity&)> OnProgressReward;

  // The bar and its percentage, for a bar built in code.
  void SetWidgets(Image* bar, Text* percentText);
  void Init(const StageOrderEntity& order, int32_t maxCount);
  void UpdateProgressBar(int32_t count);
  void ShowProgressReward(GlobalAntEnum::ClearType clearType);
  // Stars for the thresholds already passed when the stage was entered. Nothing is granted again, and
  // the re-sent "UnLockStage" of a passed stage slot belongs to the progress rewards.
  void SetDefaultUI(const std::array<bool, 3>& cleared);

  float Fill() const;
  ProgressRewardMarker* Marker(int slot) const;  // 1, 2 or 3; null for a slot without a reward

  // The slot's threshold fraction, kind and amount.
  static float Rate(const StageOrderEntity& order, int slot);
  static ::af::ProgressRewardType Kind(const StageOrderEntity& order, int slot);
  static int32_t Amount(const StageOrderEntity& order, int slot);
};

}  // namespace af
