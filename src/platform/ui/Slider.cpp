/*
 * Maps a pointer position along the widget to a value, and the value back to the fill amount and
 * the handle's anchors. Pointer input goes through SetValue, which clamps, redraws and then
 * notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace af {

void Slider::SetValue(float v) {
  const float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing further against an end of the range sends nothing.
  if (value_ != old) onValueChanged_.OnNext(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = MaxValue > MinValue ? std::clamp(v, MinValue, MaxValue) : MinValue;
  ShowValue();
}

float Slider::NormalizedValue() const {
  if (!(MaxValue > MinValue)) return 0.f;
  return std::clamp((value_ - MinValue) / (MaxValue - MinValue), 0.f, 1.f);
}

void Slider::OnPointerDown(Vector2 canvasPoint) {
  Selectable::OnPointerDown(canvasPoint);
  SetFromPointer(canvasPoint);
}

void Slider::OnPointerDrag(Vector2 canvasPoint) {
  if (pressed_) SetFromPointer(canvasPoint);
}

void Slider::SetFromPointer(Vector2 canvasPoint) {
  if (!IsInteractableInHierarchy()) return;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const UiRect r = rect->WorldRect();
  if (r.width <= 0) return;
  // Range 10 to 20, rectangle from 100 with width 200: a pointer at 150 gives t = 0.25 and the
  // value 12.5.
  const float t = std::clamp((canvasPoint.x - r.x) / r.width, 0.f, 1.f);
  SetValue(MinValue + (MaxValue - MinValue) * t);
}

void Slider::Update() {
  Selectable::Update();
  // Repeated each update because the range, Fill and Handle are public and can change without
  // SetValue.
  ShowValue();
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  if (Image* fill = Fill.Get()) fill->FillAmount = t;
  if (RectTransform* handle = Handle.Get()) {
    // Equal x anchors leave no span, so the handle moves without changing its width.
    handle->AnchorMin.x = t;
    handle->AnchorMax.x = t;
  }
}

}  // namespace af
