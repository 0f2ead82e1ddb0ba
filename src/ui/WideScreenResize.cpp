/*
 * Chooses the canvas's match value by comparing two height / width ratios, and does so again when
 * the screen size changes.
 */
#include "ui/WideScreenResize.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"

namespace af {

void WideScreenResize::Apply() {
  Canvas* canvas = Canvas::Of(*this);
  if (!canvas) return;
  // Saved once only: a later Apply could read the 1 set below and lose the canvas's own value.
  if (!applied_) ownMatch_ = canvas->MatchWidthOrHeight;
  applied_ = true;
  const glm::ivec2 screen = Screen::CurrentSize();
  appliedFor_ = screen;
  const Vector2 reference = canvas->ReferenceResolution;
  const float referenceAspect = reference.x <= 0.f ? 1.f : reference.y / reference.x;
  if (screen.x <= 0) return;
  const float screenAspect = static_cast<float>(screen.y) / static_cast<float>(screen.x);
  // A 1080 x 1920 reference gives 1.78 and a 1536 x 2048 screen 1.33, so the match becomes 1.
  canvas->MatchWidthOrHeight = referenceAspect > screenAspect ? 1.f : ownMatch_;
}

void WideScreenResize::Update() {
  if (applied_ && Screen::CurrentSize() != appliedFor_) Apply();
}

}  // namespace af
