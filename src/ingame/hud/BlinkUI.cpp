/*
 * Blinks a canvas group with an endless alpha tween. The object's active flag doubles as the
 * showing state: FadeWarning does nothing while it is on, so repeated calls do not restart the
 * blink, and Init must turn it off first.
 */
#include "ingame/hud/BlinkUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

namespace af {

void BlinkUI::SetWidgets(CanvasGroup* canvasGroup) {
  _canvasGroup = canvasGroup;
}

void BlinkUI::Init() {
  if (CanvasGroup* group = _canvasGroup.Get()) group->Alpha = 0.f;
  GetGameObject().SetActive(false);
}

void BlinkUI::SetFadeUI(bool active) {
  if (active)
    FadeWarning();
  else
    HideWarning();
}

void BlinkUI::FadeWarning() {
  if (GetGameObject().ActiveSelf()) return;
  GetGameObject().SetActive(true);
  _tween.Kill();
  CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  group->Alpha = 1.f;
  Ref<CanvasGroup> ref(group);
  // Each pass takes one second and the yoyo reverses the next, so a full blink lasts two.
  _tween = DOValue(1.f, 0.f, 1.f,
                   [ref](float a) {
                     if (CanvasGroup* g = ref.Get()) g->Alpha = a;
                   })
               .SetEase(Ease::InOutQuart)
               .SetLoops(-1, LoopType::Yoyo)
               .SetTarget(WeakLife(group->Life()));
}

void BlinkUI::HideWarning() {
  GetGameObject().SetActive(false);
  // Killed before the alpha is cleared, so no later step overwrites the 0.
  _tween.Kill();
  if (CanvasGroup* group = _canvasGroup.Get()) group->Alpha = 0.f;
}

float BlinkUI::Alpha() const {
  return _canvasGroup ? _canvasGroup.Get()->Alpha : 0.f;
}

}  // namespace af
