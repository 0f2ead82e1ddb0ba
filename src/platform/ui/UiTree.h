#pragma once
// Walks a canvas's widget tree in drawing order (parents before children, siblings in order),
// resolving each object's rectangle, clip, alpha and input flags top-down in one pass. Drawing and
// pointer hits both use it, so what is seen and what is hit always agree.
#include <functional>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace af {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for an object without one: it takes its parent's rectangle
  UiRect world;                   // canvas units
  UiSpace space;                  // own coordinates to canvas units
  Vector2 size{0, 0};             // unscaled size in own coordinates
  bool clipped = false;
  UiRect clip;                     // canvas units, when clipped
  float alpha = 1.f;               // product of the CanvasGroup alphas down to here
  bool blocksRaycasts = true;      // false below a CanvasGroup that does not block
  bool interactable = true;        // false below a CanvasGroup that is not interactable
  std::vector<Graphic*> graphics;  // enabled graphics on the object, in order of addition
};

struct UiTree {
  // The topmost canvas above a widget, whose rectangle the layout starts from; null when none.
  static Canvas* RootCanvas(const GameObject& object);
  // Calls `visit` for every active object of the canvas (the canvas object first).
  static void Walk(Canvas& canvas, const std::function<void(const UiNode&)>& visit);
  // Resolves one object's rectangle bottom-up (walking its parent chain).
  static UiNode Resolve(const GameObject& object);
};

}  // namespace af
