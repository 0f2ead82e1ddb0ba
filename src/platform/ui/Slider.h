#pragma once
// A horizontal slider from MinValue to MaxValue; dragging sets the value from the pointer's
// position over the widget's rectangle. The fill image's FillAmount follows the value.
#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace af {

class Slider : public Selectable {
 public:
  // A slider keeps its size while dragged: the value is read off its rectangle.
  Slider() { PressedScale = 1.f; }

  float MinValue = 0.f;
  float MaxValue = 1.f;
  Ref<Image> Fill;
  Ref<RectTransform> Handle;

  float Value() const { return value_; }
  // Clamped to [MinValue, MaxValue]; notifies on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 position of the value; 0 when the range is empty.
  float NormalizedValue() const;
  Subject<float>& OnValueChanged() { return onValueChanged_; }
  void OnPointerDown(Vector2 canvasPoint) override;
  void OnPointerDrag(Vector2 canvasPoint) override;

 protected:
  void Update() override;

 private:
  void SetFromPointer(Vector2 canvasPoint);
  void ShowValue();
  float value_ = 0.f;
  Subject<float> onValueChanged_;
};

}  // namespace af
