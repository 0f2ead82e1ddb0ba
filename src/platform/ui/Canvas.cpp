/*
 * Converts between screen pixels and canvas units and finds canvases in the object tree. The
 * conversions rest on ScaleFactor, which reads the screen size anew on each call, so results go
 * stale after a resize. Both searches climb the parent chain.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"

namespace af {

float Canvas::ScaleFactor() const {
  const glm::ivec2 screen = Screen::CurrentSize();
  // Guards the logarithms and divisions against zero sizes.
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  // Blending in log space keeps the scale symmetric: halfway between matching a width twice the
  // reference and a height half of it is a scale of 1, not 1.25.
  const float logWidth = std::log2(static_cast<float>(screen.x) / ReferenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screen.y) / ReferenceResolution.y);
  const float match = std::clamp(MatchWidthOrHeight, 0.f, 1.f);
  // For a 1080 x 2400 screen and a 1080 x 1920 reference, match 0 gives 1, match 1 gives 1.25 and
  // 0.5 gives about 1.118.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiRect Canvas::Rect() const {
  const glm::ivec2 screen = Screen::CurrentSize();
  const float s = ScaleFactor();
  return {0, 0, static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  const float s = ScaleFactor();
  // Canvas y 0 is the bottom edge, so it maps to the full screen height.
  return {canvasPoint.x * s, static_cast<float>(Screen::CurrentSize().y) - canvasPoint.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixel) const {
  const float s = ScaleFactor();
  return {screenPixel.x / s, (static_cast<float>(Screen::CurrentSize().y) - screenPixel.y) / s};
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : World::Get().FindObjectsOfType<Canvas>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // A canvas inside another draws as part of it.
    bool nested = false;
    // Starts at the parent so a canvas does not find itself.
    for (const Transform* t = c->GetTransform().Parent(); t && !nested; t = t->Parent())
      nested = t->GetGameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  // Stable, so canvases with equal SortOrder keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  return roots;
}

Canvas* Canvas::Of(const Component& widget) {
  // Starts at the widget's own object, so a Canvas there counts.
  for (const Transform* t = &widget.GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace af
