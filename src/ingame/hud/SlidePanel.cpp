#include "ingame/hud/SlidePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace af {

namespace {

Tween SlideTo(Ref<RectTransform> rect, Vector2 to) {
  return To<Vector2>([rect] { return rect ? rect.Get()->AnchoredPosition : Vector2(0.f); },
                     [rect](const Vector2& p) {
                       if (RectTransform* t = rect.Get()) t->AnchoredPosition = p;
                     },
                     to, SlidePanel::kSlideTime)
      .SetEase(Ease::OutQuad)
      .SetTarget(WeakLife(rect->Life()));
}

}  // namespace

void SlidePanel::Show(Vector2 position) {
  if (!_rect) _rect = GetGameObject().GetComponent<RectTransform>();
  // Killing the hide's tween drops its end: the panel is not deactivated under the new showing.
  _slide.Kill();
  _isHiding = false;
  _isOpen = true;
  GetGameObject().SetActive(true);
  if (RectTransform* rect = _rect.Get()) _slide = SlideTo(_rect, position);
}

void SlidePanel::Hide(std::function<void()> onHidden) {
  if (!_rect) _rect = GetGameObject().GetComponent<RectTransform>();
  RectTransform* rect = _rect.Get();
  if (!_isOpen) {
    // Never shown (or already gone): nothing slides, and it stays where a hidden panel waits. A hide
    // already on its way keeps its own end.
    if (_isHiding) return;
    _slide.Kill();
    if (rect) rect->AnchoredPosition = HiddenPosition;
    GetGameObject().SetActive(false);
    if (onHidden) onHidden();
    return;
  }
  _isOpen = false;
  _isHiding = true;
  _slide.Kill();
  Ref<SlidePanel> self(this);
  auto finish = [self, onHidden = std::move(onHidden)] {
    SlidePanel* p = self.Get();
    if (!p || p->_isOpen) return;
    p->_isHiding = false;
    p->GetGameObject().SetActive(false);
    if (onHidden) onHidden();
  };
  if (!rect) {
    finish();
    return;
  }
  _slide = SlideTo(_rect, HiddenPosition).OnComplete(std::move(finish));
}

}  // namespace af
