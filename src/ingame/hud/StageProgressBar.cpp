/*
 * Fills the stage's bar, writes its percentage and looks after up to three reward markers.
 * SetWidgets has to come before Init, because Init builds the markers as children of the bar, and
 * UpdateProgressBar divides by the total that Init stored. Slots count from 1 while the marker
 * array counts from 0; Marker does the shift and the range check. UpdateProgressBar does not look
 * for passed thresholds: the caller reports those through ShowProgressReward.
 */
#include "ingame/hud/StageProgressBar.h"

#include <algorithm>
#include <cmath>

#include "ingame/hud/BarFill.h"
#include "ingame/hud/ProgressRewardMarker.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af {

void StageProgressBar::SetWidgets(Image* bar, Text* percentText) {
  _bar = bar;
  _percentText = percentText;
}

// A slot outside 1 to 3 gives 0 here, None from Kind and 0 from Amount.
float StageProgressBar::Rate(const StageOrderEntity& order, int slot) {
  switch (slot) {
    case 1:
      return order.ProgressRate1;
    case 2:
      return order.ProgressRate2;
    case 3:
      return order.ProgressRate3;
    default:
      return 0.f;
  }
}

ProgressRewardType StageProgressBar::Kind(const StageOrderEntity& order, int slot) {
  switch (slot) {
    case 1:
      return order.RewardType1;
    case 2:
      return order.RewardType2;
    case 3:
      return order.RewardType3;
    default:
      return ProgressRewardType::None;
  }
}

int32_t StageProgressBar::Amount(const StageOrderEntity& order, int slot) {
  switch (slot) {
    case 1:
      return order.Count1;
    case 2:
      return order.Count2;
    case 3:
      return order.Count3;
    default:
      return 0;
  }
}

void StageProgressBar::Init(const StageOrderEntity& order, int32_t maxCount) {
  _order = order;
  _maxCount = maxCount;
  Image* bar = _bar.Get();
  auto* barRect = bar ? bar->GetGameObject().GetComponent<RectTransform>() : nullptr;
  for (int slot = 1; slot <= 3; ++slot) {
    // Cleared before the checks, so Marker returns null for a slot that gets no marker this time.
    _progressReward[slot - 1] = nullptr;
    const ProgressRewardType kind = Kind(order, slot);
    if (kind == ProgressRewardType::None || !barRect) continue;
    ProgressRewardMarker* marker = ProgressRewardMarker::Create(barRect->GetTransform());
    // A rate outside [0, 1] from the master data still leaves the marker on the bar.
    float rate = Rate(order, slot);
    // Clamping would let a NaN through, so a rate that is not finite becomes 0. On a bar 400 wide,
    // a rate of 0.25 puts the marker at x 100.
    rate = std::isfinite(rate) ? std::clamp(rate, 0.f, 1.f) : 0.f;
    if (auto* rect = marker->GetGameObject().GetComponent<RectTransform>())
      rect->AnchoredPosition = {barRect->SizeDelta.x * rate, rect->AnchoredPosition.y};
    marker->Init(kind, Amount(order, slot));
    _progressReward[slot - 1] = marker;
  }
  // The bar starts empty, so progress made earlier has to be passed to UpdateProgressBar after
  // Init.
  UpdateProgressBar(0);
}

void StageProgressBar::UpdateProgressBar(int32_t count) {
  const float fill = BarFill::Fraction(count, _maxCount);
  if (Image* bar = _bar.Get()) bar->FillAmount = fill;
  // Cut and not rounded: a fill of 0.999 shows 99%.
  if (Text* text = _percentText.Get())
    text->Value = std::to_string(static_cast<int>(std::floor(fill * 100.f))) + "%";
}

void StageProgressBar::ShowProgressReward(GlobalAntEnum::ClearType clearType) {
  // The clear type's number is used as the slot. Outside 1 to 3, or without a marker, there is no
  // star and the reward hook does not run.
  const int slot = static_cast<int>(clearType);
  ProgressRewardMarker* marker = Marker(slot);
  if (!marker) return;
  marker->ShowStarIcon();
  if (OnProgressReward) OnProgressReward(clearType, _order);
}

void StageProgressBar::SetDefaultUI(const std::array<bool, 3>& cleared) {
  for (int slot = 1; slot <= 3; ++slot) {
    ProgressRewardMarker* marker = Marker(slot);
    if (!cleared[slot - 1] || !marker) continue;
    // Goes straight to the marker, since ShowProgressReward would also run the reward hook.
    marker->ShowStarIcon();
  }
}

float StageProgressBar::Fill() const {
  return _bar ? _bar.Get()->FillAmount : 0.f;
}

ProgressRewardMarker* StageProgressBar::Marker(int slot) const {
  if (slot < 1 || slot > 3) return nullptr;
  return _progressReward[slot - 1].Get();
}

}  // namespace af
