/*
 * Runs one ant's motion, scale, tint and walking state, while the crowd does the actual moving.
 * Each frame MinionAnts asks NextPosition for a target, moves the ant, then calls AfterMove; both
 * depend on the walking flag that SetFormation raises and arrival lowers. Init ties the ant to the
 * leader's state, and OnDisable undoes that, so an ant taken from the pool again needs a new Init
 * before the crowd will move it.
 */
#include "ingame/ants/MinionAnt.h"

#include <algorithm>

#include "base/Service.h"
#include "ingame/ants/AntAnimationStates.h"
#include "ingame/food/Food.h"
#include "ingame/shared/Facing.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/render/MeshRenderer.h"
#include "services/GlobalAntParameter.h"
#include "services/GlobalColor.h"
#include "services/ShopService.h"

namespace af {

namespace {

float AntScale() {
  return Service::Shop().GetNowAntScale();
}

// Gives back an empty tween when there is no renderer. Both callbacks test the reference again on
// each call, so a renderer lost midway is skipped.
Tween TintTo(const Ref<MeshRenderer>& renderer, Color to, float duration) {
  MeshRenderer* r = renderer.Get();
  if (!r) return {};
  Ref<MeshRenderer> ref = renderer;
  return DOColor([ref] { return ref ? ref->Tint : Color(); },
                 [ref](Color c) {
                   if (ref) ref->Tint = c;
                 },
                 to, duration)
      .SetTarget(r->GetGameObject().Life());
}

}  // namespace

void MinionAnt::Init() {
  ILeader* leader = InGameInstance::I() ? InGameInstance::I()->Leader.Get() : nullptr;
  _leader = leader;
  _initialized = true;
  // Init also runs on ants already in use when a hatching formation changes, so the old
  // subscriptions go first and no state change is handled twice.
  _stateSubscription.Dispose();
  _speedSubscription.Dispose();
  if (leader && leader->State()) {
    _stateSubscription = leader->State()->Subscribe([this](const GlobalAntEnum::CharacterStateType& type) {
      Animator* animator = _animation.Get();
      if (!animator) return;
      // The crush layer is cleared for every state and raised again only for Crush, which starts
      // no motion of its own.
      animator->SetLayerWeight(AntAnimationStates::kCrushLayer, 0.f);
      switch (type) {
        case GlobalAntEnum::CharacterStateType::Idle:
          animator->Play("idle");
          break;
        case GlobalAntEnum::CharacterStateType::Run:
          animator->Play("run");
          break;
        case GlobalAntEnum::CharacterStateType::Crush:
          animator->SetLayerWeight(AntAnimationStates::kCrushLayer, 1.f);
          break;
        default:
          break;
      }
    });
    // The tutorial's zero-speed rule, as the food reads it.
    if (Food::BreakableFragmentWhenZeroSpeed())
      _speedSubscription =
          leader->Speed()->Subscribe([this](const float& speed) { ChangeBodyColor(speed != 0.f); });
  }
  // This shows the grown ant at once, so a caller that wants an egg must call SetEggMode(true,
  // false) after Init.
  SetEggMode(false, false);
}

void MinionAnt::SetFormation(Vector3 destination) {
  if (Animator* animator = _animation.Get()) animator->Play("run");
  _destLocalPosition = destination;
  _formationing = true;
}

void MinionAnt::PlaceAt(Vector3 destination) {
  _destLocalPosition = destination;
  _formationing = false;
}

Vector3 MinionAnt::NextPosition(const Vector3& goal, float dt) {
  Transform& t = GetTransform();
  if (!_formationing) return goal;
  Facing::LookAt(t, goal);
  // The step is a share of the remaining gap: at dt 0.02 it is 0.04, so a gap of 5 closes by 0.2.
  // The clamp stops a frame longer than half a second from overshooting.
  const float fraction = std::clamp(2.f * dt, 0.f, 1.f);
  const Vector3 position = t.Position();
  return position + (goal - position) * fraction;
}

void MinionAnt::AfterMove(const Vector3& goal, const Quaternion& heading) {
  Transform& t = GetTransform();
  if (!_formationing) {
    t.SetRotation(heading);
    return;
  }
  const Vector3 gap = goal - t.Position();
  // The shrinking steps never quite close the gap, so about 0.32 units counts as arrived: a gap of
  // 0.3 gives 0.09 and snaps to the goal, 0.35 gives 0.1225 and walks on.
  if (glm::dot(gap, gap) >= kArrivedDistance2) return;
  t.SetPosition(goal);
  t.SetRotation(heading);
  ILeader* leader = _leader.Get();
  // With a leader that is not idle, the run started by SetFormation simply goes on.
  if (leader && leader->State() && leader->State()->Value() == GlobalAntEnum::CharacterStateType::Idle)
    if (Animator* animator = _animation.Get()) animator->Play("idle");
  _formationing = false;
}

void MinionAnt::SetEggMode(bool active, bool isAnimation) {
  // Both tweens stop first, or an earlier change would keep writing scales over this one.
  _scalingAntTween.Kill();
  _scalingEggTween.Kill();
  const float s = AntScale();
  const float antTarget = active ? 0.f : s;
  const float eggTarget = active ? _eggScaleRate * s : 0.f;
  GameObject* ant = _ant.Get();
  GameObject* egg = _egg.Get();
  if (!isAnimation) {
    if (ant) ant->GetTransform().SetLocalScale(Vector3(antTarget));
    if (egg) egg->GetTransform().SetLocalScale(Vector3(eggTarget));
    return;
  }
  if (ant) _scalingAntTween = DOScale(ant->GetTransform(), antTarget, _eggModeChangingTime);
  if (egg) _scalingEggTween = DOScale(egg->GetTransform(), eggTarget, _eggModeChangingTime);
}

Sequence MinionAnt::SetEggSpawnTween(Vector3 jumpPoint, Vector3 spawnJumpPoint) {
  if (IsSpawnTween) return {};
  // While this is set the crowd leaves the ant out of its moves, so the flight alone places it.
  IsSpawnTween = true;
  _formationing = false;
  _spawningTween.Kill();
  Random& random = Random::Default();
  const float r1 = random.Range(-1.f, 1.f);
  const float r2 = random.Range(-1.f, 1.f);
  Transform& t = GetTransform();
  const float height = t.Position().y + 1.f;
  Sequence flight = Sequence::Create();
  flight.Append(
      DOJump(t, jumpPoint + Vector3(r1, 0.f, r2), height, 1, 0.3f).SetEase(Ease::Linear).OnComplete([this] {
        SetEggMode(false, true);
      }));
  // The wait matches _eggModeChangingTime, so hatching is over before a second jump begins.
  flight.AppendInterval(0.2f);
  if (spawnJumpPoint != Vector3(0.f)) {
    const Vector3 target = _spawnJumpPos + Vector3(r1, 0.f, r2);
    Ref<GameObject> self(&GetGameObject());
    flight.Append(DOJump(t, target, height, 1, 0.3f).SetEase(Ease::Linear).OnStart([self, target] {
      if (self) Facing::LookAt(self->GetTransform(), target);
    }));
  }
  // From here the crowd moves the ant again, walking it from its landing point if SetFormation was
  // called during the flight.
  flight.OnComplete([this] { IsSpawnTween = false; });
  // Dies with the ant, so no callback reaches an ant a scene unload destroyed.
  flight.SetTarget(GetGameObject().Life());
  _spawningTween = flight;
  return flight;
}

void MinionAnt::SetCharacterSize(float size) {
  GameObject* ant = _ant.Get();
  if (!ant) return;
  // SetEggMode shares this handle, so the later of the two calls decides the ant's scale.
  _scalingAntTween.Kill();
  if (!GetGameObject().ActiveInHierarchy()) {
    // A pooled ant shows nothing; it keeps the size for its next use.
    ant->GetTransform().SetLocalScale(Vector3(size));
    return;
  }
  Sequence pop = Sequence::Create();
  pop.Append(DOScale(ant->GetTransform(), 1.2f * size, 0.1f));
  pop.Append(DOScale(ant->GetTransform(), size, 0.1f));
  pop.SetTarget(ant->Life());
  _scalingAntTween = pop;
}

void MinionAnt::ChangeBodyColor(bool normal) {
  const Color red(1.f, 0.f, 0.f, 1.f);
  const Color body = normal ? NormalBodyColor : red;
  const Color head = normal ? NormalHeadColor : red;
  _bodyTween.Kill();
  _headTween.Kill();
  if (!GetGameObject().ActiveInHierarchy()) {
    if (MeshRenderer* r = _bodyColor.Get()) r->Tint = body;
    if (MeshRenderer* r = _headColor.Get()) r->Tint = head;
    return;
  }
  _bodyTween = TintTo(_bodyColor, body, GlobalAntParameter::ChangeAntColorTime);
  _headTween = TintTo(_headColor, head, GlobalAntParameter::ChangeAntColorTime);
}

void MinionAnt::OnDisable() {
  // Back in the pool: nothing of the last use keeps running on it.
  _spawningTween.Kill();
  // A killed flight may not reach its completion callback; left set, the flag would block the next
  // hatching and keep the crowd from moving the ant.
  IsSpawnTween = false;
  _formationing = false;
  _initialized = false;
  _stateSubscription.Dispose();
  _speedSubscription.Dispose();
}

}  // namespace af
