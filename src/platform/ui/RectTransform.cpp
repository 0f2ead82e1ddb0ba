/*
 * Turns anchors, pivot, offset and size into rectangles on the canvas. LocalRectIn does the
 * unscaled part inside a parent of a given size, and Resolve adds the scales and the map to canvas
 * units. The queries about a placed widget go to UiTree for the resolved node and store nothing
 * here, so a changed field needs no invalidation in this class.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiTree.h"

namespace af {

void RectTransform::StretchToParent() {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  AnchoredPosition = {0, 0};
  SizeDelta = {0, 0};
}

// On an axis with parent 200, anchors 0.25 and 0.75, pivot 0.5, position 10 and delta 20: aMin is
// 50, span 100, size 120, the pivot lands at 110 and the rectangle runs from 50 to 170.
UiRect RectTransform::LocalRectIn(Vector2 parentSize) const {
  const Vector2 aMin = parentSize * AnchorMin;
  const Vector2 span = parentSize * AnchorMax - aMin;
  const Vector2 size = span + SizeDelta;
  const Vector2 pivotAt = aMin + span * Pivot + AnchoredPosition;
  const Vector2 min = pivotAt - size * Pivot;
  return {min.x, min.y, size.x, size.y};
}

void RectTransform::Resolve(Vector2 parentSize, const UiSpace& parentSpace, UiRect& worldRect,
                            UiSpace& ownSpace) const {
  const UiRect local = LocalRectIn(parentSize);
  const Vector2 size{local.width, local.height};
  const Vector2 pivotAt = local.Min() + size * Pivot;
  const Vector3 s3 = GetTransform().LocalScale();
  const Vector2 k = Vector2(s3.x, s3.y) * VisualScale;
  // Scale about the pivot, then into the parent's map.
  ownSpace.origin = parentSpace.Apply(pivotAt + (local.Min() - pivotAt) * k);
  // Scales multiply down the chain, so children inherit this widget's pressed shrink too. With the
  // pivot at 100, the left edge at 50 and k = 0.5, the origin moves to 75 in the parent's
  // coordinates.
  ownSpace.scale = parentSpace.scale * k;
  worldRect = ownSpace.Apply(UiRect{0, 0, size.x, size.y});
}

UiRect RectTransform::WorldRect() const {
  return UiTree::Resolve(GetGameObject()).world;
}

UiSpace RectTransform::Space() const {
  return UiTree::Resolve(GetGameObject()).space;
}

UiRect RectTransform::LocalRect() const {
  const Transform* parent = GetTransform().Parent();
  Vector2 parentSize;
  if (parent) {
    parentSize = UiTree::Resolve(parent->GetGameObject()).size;
  } else {
    // Without a parent there is nothing to anchor to, so the resolved size is placed at the
    // origin.
    const UiNode self = UiTree::Resolve(GetGameObject());
    return {0, 0, self.size.x, self.size.y};
  }
  return LocalRectIn(parentSize);
}

const RectTransform* RectTransform::ParentRect() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* r = t->GetGameObject().GetComponent<RectTransform>()) return r;
  return nullptr;
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
  return Space().Inverse(canvasPoint);
}

void RectTransform::SetPivotCanvasPosition(Vector2 canvasPoint) {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return;
  const UiNode p = UiTree::Resolve(parent->GetGameObject());
  // Goes back to the parent's unscaled coordinates, the ones AnchoredPosition is measured in; an
  // axis with zero scale gives 0.
  const Vector2 target = p.space.Inverse(canvasPoint);
  // The pivot sits at aMin + span * Pivot + AnchoredPosition in the parent's coordinates; the
  // local scale turns about the pivot, so it does not move it.
  const Vector2 aMin = p.size * AnchorMin;
  const Vector2 span = p.size * AnchorMax - aMin;
  AnchoredPosition = target - aMin - span * Pivot;
}

}  // namespace af
