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
  _onHidden.clear();
  _isHiding = false;
  _isOpen = true;
  GetGameObject().SetActive(true);
  if (_rect) _slide = SlideTo(_rect, position);
}

void SlidePanel::Hide(std::function<void()> onHidden) {
  if (!_rect) _rect = GetGameObject().GetComponent<RectTransform>();
  if (onHidden) _onHidden.push_back(std::move(onHidden));
  // A hide already on its way runs this one's end with its own.
  if (_isHiding) return;
  if (!_isOpen || !_rect) {
    // Never shown (or already gone): nothing slides, and it stays where a hidden panel waits.
    _isOpen = false;
    _slide.Kill();
    if (RectTransform* rect = _rect.Get()) rect->AnchoredPosition = HiddenPosition;
    FinishHide();
    return;
  }
  _isOpen = false;
  _isHiding = true;
  _slide.Kill();
  Ref<SlidePanel> self(this);
  _slide = SlideTo(_rect, HiddenPosition).OnComplete([self] {
    if (SlidePanel* p = self.Get(); p && !p->_isOpen) p->FinishHide();
  });
}

void SlidePanel::FinishHide() {
  _isHiding = false;
  GetGameObject().SetActive(false);
  auto callbacks = std::move(_onHidden);
  _onHidden.clear();
  for (auto& fn : callbacks) fn();
}

}  // namespace af
