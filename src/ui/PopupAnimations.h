#pragma once
// The opening and closing animation of a template popup that brings none of its own: "Show" pops
// the popup in (scale up with a little overshoot while it fades in), "Hide" shrinks and fades it out.
namespace af {

class BasePopup;

struct PopupAnimations {
  static constexpr float ShowSeconds = 0.22f;
  static constexpr float HideSeconds = 0.15f;
  // Adds the controller with both states (Show first, as the default) unless the popup's object
  // already has a controller.
  static void AddDefaults(BasePopup& popup);
};

}  // namespace af
