/*
 * Keeps OnGraphic in step with isOn_, switching it before the listeners hear of a change.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"

namespace af {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowOnGraphic();
  onValueChanged_.OnNext(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowOnGraphic();
}

void Toggle::OnPointerUp(Vector2 canvasPoint, bool inside) {
  // Taken before the base handler runs, so the tap test below uses the state from before this
  // release.
  const bool wasPressed = pressed_;
  Selectable::OnPointerUp(canvasPoint, inside);
  if (wasPressed && inside && IsActiveAndEnabled() && IsInteractableInHierarchy()) SetIsOn(!isOn_);
}

void Toggle::Start() {
  ShowOnGraphic();
}

void Toggle::ShowOnGraphic() {
  if (GameObject* g = OnGraphic.Get()) g->SetActive(isOn_);
}

}  // namespace af
