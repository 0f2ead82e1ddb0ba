#include "ui/WideScreenResize.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"

namespace af {

void WideScreenResize::Apply() {
  Canvas* canvas = Canvas::Of(*this);
  if (!canvas) return;
  const Vector2 reference = canvas->ReferenceResolution;
  const float referenceAspect = reference.x <= 0.f ? 1.f : reference.y / reference.x;
  const glm::ivec2 screen = Screen::CurrentSize();
  if (screen.x <= 0) return;
  const float screenAspect = static_cast<float>(screen.y) / static_cast<float>(screen.x);
  if (referenceAspect > screenAspect) canvas->MatchWidthOrHeight = 1.f;
}

}  // namespace af
