#pragma once
// Building canvas widgets in code: a child object with a RectTransform placed as the reference
// canvas says (anchors, pivot, anchored position, size delta).
#include "platform/core/GameObject.h"
#include "platform/core/Types.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace af::ui {

inline RectTransform* Place(const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rect = GameObject::Create(name, &parent.GetTransform())->AddComponent<RectTransform>();
  rect->AnchorMin = anchorMin;
  rect->AnchorMax = anchorMax;
  rect->Pivot = pivot;
  rect->AnchoredPosition = position;
  rect->SizeDelta = size;
  return rect;
}

// A fixed-size widget centred on `anchor` of its parent, moved by `offset`.
inline RectTransform* PlaceAt(const char* name, GameObject& parent, Vector2 anchor, Vector2 offset,
                              Vector2 size) {
  return Place(name, parent, anchor, anchor, {0.5f, 0.5f}, offset, size);
}

// A widget covering its parent less `inset` canvas units on every side.
inline RectTransform* Fill(const char* name, GameObject& parent, float inset = 0.f) {
  return Place(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

// A flat shape of `color` on the widget. Shapes are pictures: only the panels that must stop the
// player's presses take them, so the image ignores presses unless the caller turns them on.
inline Image* Paint(RectTransform* rect, Color color, Image::Shape shape = Image::Shape::Rect,
                    float radius = 0.f) {
  auto* image = rect->GetGameObject().AddComponent<Image>();
  image->TintColor = color;
  image->ImageShape = shape;
  image->CornerRadius = radius;
  image->RaycastTarget = false;
  return image;
}

}  // namespace af::ui
