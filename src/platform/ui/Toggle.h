#pragma once
// An on/off switch: a tap flips IsOn and reports the new value. SetIsOnWithoutNotify sets it
// without telling the listeners (for the value a popup starts with).
#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "platform/ui/Selectable.h"

namespace af {

class GameObject;

class Toggle : public Selectable {
 public:
  // Shown while on (a check mark or a knob position).
  Ref<GameObject> OnGraphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Subject<bool>& OnValueChanged() { return onValueChanged_; }
  void OnPointerUp(Vector2 canvasPoint, bool inside) override;

 protected:
  void Start() override;

 private:
  void ShowOnGraphic();
  bool isOn_ = false;
  Subject<bool> onValueChanged_;
};

}  // namespace af
