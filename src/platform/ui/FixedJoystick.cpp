/*
 * Steers by a pointer while one is held, otherwise by the keyboard. Update takes the free press
 * that EventSystem::Process recorded this frame, so Process must run first; after that it follows
 * the pointer by its id until it goes up.
 */
#include "platform/ui/FixedJoystick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTree.h"

namespace af {

namespace {
void Show(RectTransform* rect, bool on) {
  if (rect && rect->GetGameObject().ActiveSelf() != on) rect->GetGameObject().SetActive(on);
}
}  // namespace

void FixedJoystick::Update() {
  Canvas* canvas = UiTree::RootCanvas(GetGameObject());
  RectTransform* background = Background.Get();
  RectTransform* handle = Handle.Get();

  if (!held_) {
    // A press already released within the frame is not taken.
    if (auto press = EventSystem::FreePressEvent(); press && canvas && Input::IsPointerDown(press->id)) {
      held_ = true;
      pointerId_ = press->id;
      centre_ = canvas->ScreenToCanvas(press->position);
      Show(background, true);
      Show(handle, true);
      if (background) background->SetPivotCanvasPosition(centre_);
    }
  } else if (!Input::IsPointerDown(pointerId_)) {
    held_ = false;
    pointerId_ = -1;
  }

  if (held_ && canvas) {
    const Vector2 offset = canvas->ScreenToCanvas(Input::PointerPosition(pointerId_)) - centre_;
    Vector2 d = Radius > 0 ? offset / Radius : Vector2{0, 0};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // With Radius 140 an offset of (210, 0) gives (1.5, 0), cut to (1, 0), so the knob stops at
    // 140. An offset of (7, 0) has length 0.05, under the default DeadZone: the knob moves but the
    // direction is zero.
    if (length > 1.f) d /= length;
    if (handle) handle->SetPivotCanvasPosition(centre_ + d * Radius);
    direction_ = length < DeadZone ? Vector2{0, 0} : d;
    return;
  }

  direction_ = Input::KeyboardAxis();
  if (HideWhenReleased) {
    Show(background, false);
    Show(handle, false);
  } else if (handle && background) {
    handle->SetPivotCanvasPosition(background->WorldRect().Center());
  }
}

}  // namespace af
