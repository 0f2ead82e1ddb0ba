#pragma once
// The on-screen joystick: a press anywhere that no widget takes shows the joystick's ring where the
// finger went down, and dragging moves its knob; Direction is the knob's offset over Radius (length
// up to 1, y up). With no press held, the arrow keys and WASD give the direction instead.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/ui/RectTransform.h"

namespace af {

class FixedJoystick : public Component {
 public:
  // The ring and the knob (children of the joystick's own rectangle).
  Ref<RectTransform> Background;
  Ref<RectTransform> Handle;
  // Knob travel in canvas units, and the share of it below which the direction is zero.
  float Radius = 140.f;
  float DeadZone = 0.08f;
  // Hide the ring and knob while nothing is pressed.
  bool HideWhenReleased = true;

  Vector2 Direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  bool IsHeld() const { return held_; }

 protected:
  void Update() override;

 private:
  Vector2 direction_{0, 0};
  bool held_ = false;
  int pointerId_ = -1;
  Vector2 centre_{0, 0};  // canvas units, where the press went down
};

}  // namespace af
