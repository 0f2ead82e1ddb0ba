#include "ingame/session/InGameView.h"

#include "boot/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenWait.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace af {

void InGameView::Init(InGameModel& model) {
  (void)model;
  // The fade panel sits over everything of the game scene and lets every press through until it fades.
  auto* canvasObj = GameObject::Create("FadeCanvas", &GetTransform());
  canvasObj->AddComponent<Canvas>()->SortOrder = 90;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  auto* panelObj = GameObject::Create("FadePanel", &canvasObj->GetTransform());
  panelObj->AddComponent<RectTransform>()->StretchToParent();
  auto* image = panelObj->AddComponent<Image>();
  image->TintColor = {0.f, 0.f, 0.f, 0.f};
  image->RaycastTarget = false;
  fade_ = Ref<Image>(image);
}

Routine InGameView::ShowFadePanel() {
  Image* image = fade_.Get();
  if (!image) co_return;
  image->RaycastTarget = true;  // no press reaches the game while it fades
  const float duration = Service::Param() ? Service::Param()->GetParam("fade_panel_time") : 0.f;
  if (duration <= 0.f) {
    image->TintColor.a = 1.f;
    co_return;
  }
  Ref<Image> ref = fade_;
  Tween tween = DOValue(image->TintColor.a, 1.f, duration, [ref](float a) {
    if (auto* i = ref.Get()) i->TintColor.a = a;
  });
  tween.SetTarget(WeakLife(Life()));
  co_await WaitForCompletion(tween);
}

float InGameView::FadeAlpha() const {
  const Image* image = fade_.Get();
  return image ? image->TintColor.a : 0.f;
}

}  // namespace af
