/*
 * Draws the load of a stack as a bar, a text and a tint, and swaps the number for the infinity
 * mark. Every refresh goes through UpdateCapacityBar, which reads the maximum from the stack each
 * time. Without a stack both count and maximum fall back to 0.
 */
#include "ingame/hud/BlockCapacity.h"

#include "base/Service.h"
#include "ingame/hud/BarFill.h"
#include "ingame/hud/NumberFormat.h"
#include "ingame/stack/BaseStack.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ParameterService.h"

namespace af {

void BlockCapacity::SetWidgets(Image* bar, Text* blockCapacityText, GameObject* normal,
                               GameObject* infinity) {
  _bar = bar;
  _blockCapacityText = blockCapacityText;
  _normal = normal;
  _infinity = infinity;
}

void BlockCapacity::SetStack(BaseStack* stack) {
  _stack = stack;
}

void BlockCapacity::Init() {
  // The threshold must be read before the first update, which picks the tint by it.
  _changeColorRate = Param("block_capacity_change_color");
  UpdateCapacityBar(_stack ? _stack->StackCount() : 0);
  SetInfinityCapacityUI(false);
}

void BlockCapacity::UpdateCapacityBar(int32_t count) {
  const int32_t max = _stack ? _stack->MaxStackCount : 0;
  // The fill is clamped and a capacity of 0 gives no division: a load counted against nothing is full.
  const float fill = BarFill::Fraction(count, max);
  if (Image* bar = _bar.Get()) {
    bar->FillAmount = fill;
    // With a threshold of 0.8, a load of 23/30 (about 0.77) is normal and 25/30 (about 0.83) is a
    // warning.
    bar->TintColor = _changeColorRate > fill ? kNormalColor : kWarningColor;
  }
  // The text takes the unclamped count, so a load above the maximum shows as such while the bar
  // stays full.
  if (Text* text = _blockCapacityText.Get())
    text->Value = NumberFormat::Short(count) + "/" + NumberFormat::Short(max);
}

void BlockCapacity::SetInfinityCapacityUI(bool active) {
  UpdateCapacityBar(_stack ? _stack->StackCount() : 0);
  if (GameObject* infinity = _infinity.Get()) infinity->SetActive(active);
  // The ∞ covers the number: the count text goes while it shows.
  if (GameObject* normal = _normal.Get()) normal->SetActive(!active);
}

float BlockCapacity::Fill() const {
  return _bar ? _bar.Get()->FillAmount : 0.f;
}

bool BlockCapacity::IsWarning() const {
  return _bar && _bar.Get()->TintColor == kWarningColor;
}

bool BlockCapacity::IsInfinityShown() const {
  return _infinity && _infinity.Get()->ActiveSelf();
}

}  // namespace af
