/*
 * Derives a group's alpha from where the slide has put the rectangle, after each frame's updates:
 * with ShownX 0 and HiddenX 100, an x of 25 gives 0.75.
 */
#include "ingame/hud/PositionFade.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace af {

void PositionFade::SetWidgets(RectTransform* rect, CanvasGroup* group) {
  _rect = rect;
  _group = group;
}

void PositionFade::Apply() {
  RectTransform* rect = _rect.Get();
  CanvasGroup* group = _group.Get();
  if (!rect || !group) return;
  const float span = HiddenX - ShownX;
  // Equal ends would divide by zero, so they count as fully shown.
  const float t = span != 0.f ? (rect->AnchoredPosition.x - ShownX) / span : 0.f;
  group->Alpha = 1.f - std::clamp(t, 0.f, 1.f);
}

}  // namespace af
