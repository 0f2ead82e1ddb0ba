/*
 * Sends pointer releases and direct calls through one check before notifying subscribers.
 */
#include "platform/ui/Button.h"

namespace af {

bool Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractableInHierarchy()) return false;
  onClick_.OnNext();
  return true;
}

void Button::OnPointerUp(Vector2 canvasPoint, bool inside) {
  // Read first, since the base handler may change it.
  const bool wasPressed = pressed_;
  Selectable::OnPointerUp(canvasPoint, inside);
  if (wasPressed && inside) Click();
}

}  // namespace af
