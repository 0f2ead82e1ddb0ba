#pragma once
// A pressable widget: OnClick fires when a press that began on the button ends on it while the
// button is interactable. Click() is the same for tests and keyboard shortcuts.
#include "platform/core/Subject.h"
#include "platform/ui/Selectable.h"

namespace af {

class Button : public Selectable {
 public:
  Subject<Unit>& OnClick() { return onClick_; }
  // Fires OnClick when the button is active and interactable; returns whether it fired.
  bool Click();
  void OnPointerUp(Vector2 canvasPoint, bool inside) override;

 private:
  Subject<Unit> onClick_;
};

}  // namespace af
