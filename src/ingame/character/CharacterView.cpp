/*
 * Changes the leader's look on request: tints, auras, particles, the swing motion and the tutorial
 * arrow. Init sizes the ant and prepares the blinker and the arrow; after that each public call
 * handles its own effect. LateUpdate does the continuous work, copying the camera's rotation to
 * the blinker and turning the arrow to _arrowPoint while _arrowFollow is set. SetTutorialArrow
 * sets these two fields and leaves a Disposable that clears the flag. Objects that are not there
 * are skipped.
 */
#include "ingame/character/CharacterView.h"

#include "base/Service.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/shared/Facing.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "services/GlobalAntParameter.h"
#include "services/GlobalColor.h"
#include "services/ParameterService.h"
#include "services/ShopService.h"

namespace af {

namespace {

// Gives an empty Tween when there is no renderer. The lambdas keep the Ref and test it at each
// step, as the renderer may go away before the tween ends.
Tween TintTo(Ref<MeshRenderer> renderer, Color to, float duration) {
  MeshRenderer* r = renderer.Get();
  if (!r) return {};
  return DOColor([renderer] { return renderer ? renderer->Tint : Color(); },
                 [renderer](Color c) {
                   if (renderer) renderer->Tint = c;
                 },
                 to, duration)
      .SetTarget(r->GetGameObject().Life());
}

}  // namespace

void CharacterView::Init() {
  if (GameObject* ant = _ant.Get()) {
    const float size = Param("default_player_size");
    ant->GetTransform().SetLocalScale(Vector3(size));
  }
  if (BlinkerInit) BlinkerInit();
  if (GameObject* arrow = _arrowObject.Get())
    if (CharacterHooks::SetTutorialArrowColor) _arrowMaterial = CharacterHooks::SetTutorialArrowColor(*arrow);
}

void CharacterView::LateUpdate() {
  // The blinker always faces the screen.
  if (GameObject* blinker = _blinker.Get())
    if (Camera* camera = Camera::Main())
      blinker->GetTransform().SetRotation(camera->GetTransform().Rotation());
  if (_arrowFollow)
    if (GameObject* arrow = _arrowObject.Get()) Facing::LookAt(arrow->GetTransform(), _arrowPoint);
}

void CharacterView::ChangeBodyColor(bool normal) {
  const Color red(1.f, 0.f, 0.f, 1.f);
  _targetColor = normal ? NormalBodyColor : red;
  // The old tweens must stop first, or they would go on writing the same tints as the new ones.
  // The new ones read the current tint, so a change in the middle of a fade carries on from there.
  _bodyTween.Kill();
  _headTween.Kill();
  _bodyTween = TintTo(_bodyColor, _targetColor, GlobalAntParameter::ChangeAntColorTime);
  _headTween = TintTo(_headColor, normal ? NormalHeadColor : red, GlobalAntParameter::ChangeAntColorTime);
  if (BlinkerSetFadeUI) BlinkerSetFadeUI(!normal);
}

void CharacterView::ShowUpgradeEffect(Color color) {
  ParticleSystem* effect = _upgradeEffect.Get();
  if (!effect) return;
  effect->SetStartColor(color);
  effect->GetGameObject().SetActive(true);
  effect->Play();
}

void CharacterView::UpgradePowerAnimation() {
  StartRoutine(PowerAnimation());
}

// Idle is started from its beginning and given a frame before Swing, so a swing already under way
// is left first. The animator is tested again after the wait, since it may be gone by then.
Routine CharacterView::PowerAnimation() {
  Ref<Animator> animator = _ant ? _ant->GetComponentInChildren<Animator>(true) : nullptr;
  if (!animator) co_return;
  animator->Play("Idle", 0, 0.f);
  co_await NextFrame();
  if (animator) animator->Play("Swing");
}

void CharacterView::SetPowerEffect(bool active) {
  GameObject* effect = _powerEffect.Get();
  if (!effect) return;
  const float scale = Service::Shop().GetNowColliderScale();
  effect->GetTransform().SetLocalScale(Vector3(scale));
  effect->SetActive(active);
}

void CharacterView::SetMagnetEffect(bool active) {
  if (GameObject* effect = _magnetEffect.Get()) effect->SetActive(active);
}

void CharacterView::SetTutorialArrow(GameObject* target, bool active) {
  GameObject* arrow = _arrowObject.Get();
  if (!arrow) return;
  arrow->SetActive(active);
  // The previous follow ends before the null test, so a call without a target leaves the arrow
  // unturned from then on, shown or hidden as asked.
  _tutorialArrowDispose.Dispose();
  if (!target) return;
  Vector3 point = target->GetTransform().Position();
  // Using the arrow's own height keeps it level. The point is a copy, so a target that moves later
  // is followed only after another call.
  point.y = arrow->GetTransform().Position().y;
  // From now on the view's LateUpdate turns the arrow to the point, until the next call.
  _arrowPoint = point;
  _arrowFollow = true;
  _tutorialArrowDispose = Disposable([this] { _arrowFollow = false; });
}

void CharacterView::OnDestroy() {
  _tutorialArrowDispose.Release();
  _arrowFollow = false;
  _arrowMaterial.reset();
}

}  // namespace af
