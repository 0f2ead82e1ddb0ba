#pragma once
// The rectangle of a canvas widget, Unity-style: anchors (fractions of the parent's rectangle),
// a pivot (fraction of the own rectangle), an anchored position (pivot offset from the anchor
// reference point) and a size delta (size beyond the anchors' span). Units are reference-canvas
// pixels with y up; the canvas turns them into screen pixels. The object's Transform keeps the
// parent chain and the local scale; rotation is not used on the canvas.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

// A rectangle in canvas units (x, y of the lower-left corner, y up).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 AnchoredPosition{0, 0};
  Vector2 SizeDelta{100, 100};

  // Stretches the rectangle over the whole parent (anchors 0..1, no offsets).
  void StretchToParent();
  // The rectangle in the coordinates of the canvas root (canvas units), with the scales of the
  // transforms between the widget and the canvas applied about each pivot.
  UiRect WorldRect() const;
  // The rectangle in the parent's rectangle coordinates, before any scale.
  UiRect LocalRect() const;
  // The parent's rectangle (the canvas's own when this is a direct child of the canvas).
  const RectTransform* ParentRect() const;
};

}  // namespace af
