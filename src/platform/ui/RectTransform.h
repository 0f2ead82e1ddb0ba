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

// An axis-aligned map from a rectangle's own coordinates (origin at its unscaled lower-left corner)
// to canvas units: p -> origin + p * scale. Canvas widgets never rotate, so this is all a chain of
// rect transforms amounts to.
struct UiSpace {
  Vector2 origin{0, 0};
  Vector2 scale{1, 1};
  Vector2 Apply(Vector2 p) const { return origin + p * scale; }
  Vector2 Inverse(Vector2 canvasPoint) const {
    return {scale.x != 0 ? (canvasPoint.x - origin.x) / scale.x : 0.f,
            scale.y != 0 ? (canvasPoint.y - origin.y) / scale.y : 0.f};
  }
  UiRect Apply(const UiRect& r) const {
    return {origin.x + r.x * scale.x, origin.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
  }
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

  // An extra scale about the pivot on top of the transform's local scale; Selectables use it for
  // their pressed look, so that tweens of the local scale and the pressed state do not fight.
  float VisualScale = 1.f;

  // The map from this rectangle's own coordinates to the canvas root's.
  UiSpace Space() const;
  // A canvas point in this rectangle's own coordinates (origin at its lower-left corner).
  Vector2 CanvasToLocal(Vector2 canvasPoint) const;
  // Moves the rectangle (through AnchoredPosition) so that its pivot sits on a canvas point.
  void SetPivotCanvasPosition(Vector2 canvasPoint);

  // LocalRect for a parent of the given unscaled size.
  UiRect LocalRectIn(Vector2 parentSize) const;
  // One step of the layout: this rectangle inside a parent of `parentSize` whose own coordinates
  // map to the canvas by `parentSpace`. Gives the canvas rectangle and this rectangle's own space.
  void Resolve(Vector2 parentSize, const UiSpace& parentSpace, UiRect& worldRect, UiSpace& ownSpace) const;
};

}  // namespace af
