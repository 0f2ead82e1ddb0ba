/*
 * Places a widget over a world point by taking the point through the main camera's view and
 * projection and scaling the result to the canvas. When CanvasPoint gives nothing, Follow leaves
 * the widget at its last position.
 */
#include "ingame/hud/ScreenAnchor.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace af {

std::optional<Vector2> ScreenAnchor::CanvasPoint(Vector3 world) const {
  Camera* camera = Camera::Main();
  Canvas* canvas = Canvas::Of(*this);
  const glm::ivec2 screen = Screen::CurrentSize();
  if (!camera || !canvas || screen.x <= 0 || screen.y <= 0) return std::nullopt;
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  const glm::vec4 clip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(world, 1.f);
  // With a perspective camera, w is zero or negative at or behind the eye, and dividing by it
  // would mirror the point onto the screen.
  if (clip.w <= 1e-4f) return std::nullopt;
  const Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
  const UiRect rect = canvas->Rect();
  // Maps -1..1 onto the canvas size: an x of 0.5 on a canvas 1000 wide gives 750.
  return Vector2{(ndc.x + 1.f) * 0.5f * rect.width, (ndc.y + 1.f) * 0.5f * rect.height};
}

void ScreenAnchor::Follow() {
  GameObject* target = Target.Get();
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!target || !rect) return;
  const auto point = CanvasPoint(target->GetTransform().Position() + Offset);
  if (!point) return;
  // The point is measured from the lower-left corner, so the anchors must sit there too.
  rect->AnchorMin = rect->AnchorMax = {0.f, 0.f};
  rect->AnchoredPosition = *point;
}

}  // namespace af
