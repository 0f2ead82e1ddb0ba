/*
 * Tracks whether a widget is pressed and may be used, and turns that into a tint and a scale.
 * Pointer events and SetInteractable change the flags and call ApplyState at once; Update repeats
 * it to pick up changes in groups above.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace af {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Drops the press, so enabling the widget again does not bring back the pressed look.
  if (!on) pressed_ = false;
  ApplyState();
}

bool Selectable::IsInteractableInHierarchy() const {
  if (!interactable_) return false;
  // The walk starts at the widget's own object, so a CanvasGroup there counts too; disabled groups
  // are ignored.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->Interactable) return false;
  return true;
}

void Selectable::OnPointerDown(Vector2) {
  pressed_ = true;
  ApplyState();
}

void Selectable::OnPointerDrag(Vector2) {}

void Selectable::OnPointerUp(Vector2, bool) {
  pressed_ = false;
  ApplyState();
}

void Selectable::Update() {
  ApplyState();
}

Graphic* Selectable::Target() const {
  if (Graphic* g = TargetGraphic.Get()) return g;
  return GetGameObject().GetComponent<Graphic>();
}

void Selectable::ApplyState() {
  const bool enabled = IsInteractableInHierarchy();
  // A group can block the widget during a press; pressed_ stays set and only the look is masked.
  const bool pressed = pressed_ && enabled;
  if (Graphic* g = Target()) g->StateTint = !enabled ? DisabledColor : pressed ? PressedColor : NormalColor;
  if (auto* rect = GetGameObject().GetComponent<RectTransform>())
    rect->VisualScale = pressed ? PressedScale : 1.f;
}

}  // namespace af
