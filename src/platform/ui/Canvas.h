#pragma once
// The root of a screen UI tree. Its children with RectTransforms are laid out on a reference
// canvas (portrait 1080 x 1920 by default) scaled to the screen: the scale factor blends between
// matching the width and matching the height (MatchWidthOrHeight 0 = width, 1 = height).
// Canvases draw in SortOrder, lower first; within a canvas, children draw in hierarchy order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/ui/RectTransform.h"

namespace af {

class Canvas : public Component {
 public:
  int SortOrder = 0;
  Vector2 ReferenceResolution{1080, 1920};
  float MatchWidthOrHeight = 0.f;

  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  // The canvas's own rectangle in canvas units: the screen size divided by the scale factor.
  UiRect Rect() const;
  // Canvas units (y up) to screen pixels (y down, origin at the top left), and back.
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  Vector2 ScreenToCanvas(Vector2 screenPixel) const;

  // The active and enabled canvases, in drawing order.
  static std::vector<Canvas*> ActiveCanvases();
  // The canvas a widget belongs to (the nearest Canvas among its ancestors), or null.
  static Canvas* Of(const Component& widget);
};

}  // namespace af
