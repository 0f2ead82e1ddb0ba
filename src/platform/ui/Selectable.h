#pragma once
// Base of the widgets a pointer can work: interactable or not, and the colour it tints its target
// graphic with in the normal, pressed and disabled states.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

namespace af {

class Selectable : public Component {
 public:
  // The graphic tinted by the state (by default the Graphic on the same object).
  Ref<Graphic> TargetGraphic;
  Color NormalColor{1, 1, 1, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  // A pressed widget also shrinks to this scale (1 = no change).
  float PressedScale = 0.95f;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed_; }
  // Interactable here and in every CanvasGroup above.
  bool IsInteractableInHierarchy() const;

  // Pointer events, delivered by the event system in canvas units.
  virtual void OnPointerDown(Vector2 canvasPoint);
  virtual void OnPointerDrag(Vector2 canvasPoint);
  // `inside`: the pointer came up over this widget.
  virtual void OnPointerUp(Vector2 canvasPoint, bool inside);

 protected:
  // Keeps the tint and the pressed scale in step with the state (a CanvasGroup above may change).
  void Update() override;
  // Brings the state's tint and scale to the target graphic and the own rectangle.
  void ApplyState();
  Graphic* Target() const;

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace af
