/*
 * Turns the frame's pointer events into calls on Selectables. A Down is hit-tested once; if a
 * graphic takes it, a capture is stored under the pointer id, and that pointer's Move and Up
 * events go through the capture, so a widget keeps its pointer after the finger leaves it. A Down
 * over no graphic is kept as the free press instead. Both live in one static State: captures last
 * from Down to Up, across frames, while the free press is cleared at the start of each Process.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

namespace af {

namespace {

struct Capture {
  Ref<Selectable> target;  // may be empty: a press on a plain panel is held by the UI all the same
  Ref<Canvas> canvas;
  Vector2 downCanvas{0, 0};
};

struct State {
  std::map<int, Capture> captured;
  std::optional<PointerEvent> freePress;
};

State& S() {
  static State s;
  return s;
}

struct HitResult {
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  Canvas* canvas = nullptr;
};

// The last graphic drawn under the point wins: canvases from the highest sort order down, and in a
// canvas the walk's last match.
HitResult HitTest(Vector2 screenPixel) {
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const Vector2 p = canvas->ScreenToCanvas(screenPixel);
    Graphic* found = nullptr;
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      if (!node.blocksRaycasts) return;
      if (node.clipped && !node.clip.Contains(p)) return;
      if (!node.world.Contains(p)) return;
      for (Graphic* g : node.graphics)
        if (g->RaycastTarget) found = g;
    });
    // The first canvas with a match ends the search, even if no Selectable is found above the
    // graphic, so a plain panel shields the canvases below it.
    if (found) {
      Selectable* selectable = found->GetGameObject().GetComponentInParent<Selectable>();
      return {found, selectable, canvas};
    }
  }
  return {};
}

bool Usable(Selectable* s) {
  return s && s->IsActiveAndEnabled() && s->IsInteractableInHierarchy();
}

// The search starts at the parent, so the object of s itself is left out.
ScrollRect* ScrollAbove(Selectable& s) {
  const Transform* parent = s.GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponentInParent<ScrollRect>() : nullptr;
}

void Press(const PointerEvent& e) {
  auto& s = S();
  const HitResult hit = HitTest(e.position);
  if (!hit.graphic) {
    // Only the first free press of a frame is kept.
    if (!s.freePress) s.freePress = e;
    return;
  }
  // The capture is stored even when the Selectable is missing or not usable: a press on a disabled
  // button is held here and does not become a free press.
  Capture c;
  c.canvas = hit.canvas;
  c.downCanvas = hit.canvas->ScreenToCanvas(e.position);
  if (Usable(hit.selectable)) {
    c.target = hit.selectable;
    hit.selectable->OnPointerDown(c.downCanvas);
  }
  s.captured[e.id] = c;
}

void Drag(const PointerEvent& e) {
  auto& s = S();
  auto it = s.captured.find(e.id);
  if (it == s.captured.end()) return;
  Capture& c = it->second;
  Selectable* target = c.target.Get();
  Canvas* canvas = c.canvas.Get();
  if (!target || !canvas) return;
  const Vector2 p = canvas->ScreenToCanvas(e.position);
  if (!dynamic_cast<ScrollRect*>(target)) {
    ScrollRect* scroll = ScrollAbove(*target);
    const float moved = scroll && scroll->Vertical ? p.y - c.downCanvas.y : p.x - c.downCanvas.x;
    if (Usable(scroll) && std::fabs(moved) >= EventSystem::kDragHandOver) {
      // The first widget is let go with inside false, and the scroll view gets the original press
      // point. Pressed at y 100 and now at y 124 on a vertical view, it sees a down at 100 and
      // then, below, a drag to 124.
      target->OnPointerUp(p, false);
      c.target = scroll;
      scroll->OnPointerDown(c.downCanvas);
      target = scroll;
    }
  }
  target->OnPointerDrag(p);
}

void Release(const PointerEvent& e) {
  auto& s = S();
  auto it = s.captured.find(e.id);
  if (it == s.captured.end()) return;
  // Copied and erased before the callback, so a handler already sees the pointer as not held.
  const Capture c = it->second;
  s.captured.erase(it);
  Selectable* target = c.target.Get();
  Canvas* canvas = c.canvas.Get();
  if (!target || !canvas) return;
  const bool inside = HitTest(e.position).selectable == target;
  target->OnPointerUp(canvas->ScreenToCanvas(e.position), inside);
}

}  // namespace

void EventSystem::Process() {
  auto& s = S();
  s.freePress.reset();
  // A copy: a click handler may push scripted input of its own.
  const std::vector<PointerEvent> events = Input::PointerEvents();
  for (const PointerEvent& e : events) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        Press(e);
        break;
      case PointerEvent::Type::Move:
        Drag(e);
        break;
      case PointerEvent::Type::Up:
        Release(e);
        break;
    }
  }
  // A free press released in the same frame was a tap on empty screen; it still counts as free.
}

bool EventSystem::IsPointerOverUi(int pointerId) {
  return S().captured.count(pointerId) > 0;
}

std::optional<Vector2> EventSystem::FreePress() {
  if (!S().freePress) return std::nullopt;
  return S().freePress->position;
}

std::optional<PointerEvent> EventSystem::FreePressEvent() {
  return S().freePress;
}

Selectable* EventSystem::Hit(Vector2 screenPixel) {
  return HitTest(screenPixel).selectable;
}

void EventSystem::Reset() {
  S() = State{};
}

}  // namespace af
