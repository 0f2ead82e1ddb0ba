#pragma once
// Routes this frame's pointer events to the canvas first: a press lands on the topmost raycast
// target under it (highest canvas sort order, last in hierarchy order) and goes to the nearest
// interactable Selectable above that target; drags and the release go to the same widget. A press
// that no graphic takes is free: the joystick (or the game) may have it.
#include <optional>

#include "platform/core/Types.h"
#include "platform/input/Input.h"

namespace af {

class Selectable;

struct EventSystem {
  // Processes the frame's pointer events from Input; called once per frame in the input phase.
  static void Process();
  // Whether the pointer `id` is held by a widget (pressed on one).
  static bool IsPointerOverUi(int pointerId = 0);
  // The screen position of a press this frame that no widget took, if any.
  static std::optional<Vector2> FreePress();
  // The same press with its pointer id, so that its taker can follow that pointer.
  static std::optional<PointerEvent> FreePressEvent();
  // A press that began on a Selectable inside a ScrollRect and then moved this far (in canvas
  // units) along the view's axis goes over to the scroll view, so pages and lists can be dragged by
  // their buttons.
  static constexpr float kDragHandOver = 24.f;
  // The topmost raycast-target graphic under a screen point, the Selectable it belongs to.
  static Selectable* Hit(Vector2 screenPixel);
  static void Reset();
};

}  // namespace af
