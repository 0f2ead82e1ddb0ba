/*
 * Builds a popup's two animation states in code, each a scale and a fade driven by the same clip
 * time, and adds them under the popup's own state names.
 */
#include "ui/PopupAnimations.h"

#include "platform/animation/AnimationClips.h"
#include "platform/animation/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/BasePopup.h"

namespace af {

namespace {

Animator::Clip Both(Animator::Clip a, Animator::Clip b) {
  return [a = std::move(a), b = std::move(b)](float t) {
    a(t);
    b(t);
  };
}

}  // namespace

void PopupAnimations::AddDefaults(BasePopup& popup) {
  GameObject& obj = popup.GetGameObject();
  // A template that brings its own Animator keeps it untouched, and a second call adds nothing.
  if (obj.GetComponent<Animator>()) return;
  if (!obj.GetComponent<CanvasGroup>()) obj.AddComponent<CanvasGroup>();
  Ref<GameObject> self(&obj);
  auto* animator = obj.AddComponent<Animator>();
  if (!animator) return;
  Animator::State show;
  // The name may come from the template's showStateName, so the popup's fields must be read before
  // this runs.
  show.Name = popup.ShowStateName;
  show.Length = ShowSeconds;
  show.Apply = Both(AnimationClips::Scale(self, Vector3(0.82f), Vector3(1.f), Ease::OutBack),
                    AnimationClips::Fade(self, 0.f, 1.f, Ease::OutQuad));
  Animator::State hide;
  hide.Name = popup.HideStateName;
  hide.Length = HideSeconds;
  // Hide starts from the scale and alpha Show ends on, so closing a fully opened popup does not
  // jump.
  hide.Apply = Both(AnimationClips::Scale(self, Vector3(1.f), Vector3(0.88f), Ease::InQuad),
                    AnimationClips::Fade(self, 1.f, 0.f, Ease::InQuad));
  animator->AddState(std::move(show));
  animator->AddState(std::move(hide));
  animator->SetDefaultState(popup.ShowStateName);
}

}  // namespace af
