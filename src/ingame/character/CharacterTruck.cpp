/*
 * Places the truck behind the leader, offers the blocks it touches to the trade manager and pulses
 * a box while the stack is full. Init comes first: it takes the leader, detaches the truck and
 * subscribes to the load count. After that LateUpdate moves the truck and checks the box again,
 * while trigger events lead to TryPickUp. The box code shares _maxShownCount, which holds the
 * count the box was last sized for, or -1 once it is hidden.
 */
#include "ingame/character/CharacterTruck.h"

#include "base/Service.h"
#include "ingame/ants/TruckAnt.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/TradeManager.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "services/GlobalAntParameter.h"
#include "services/ParameterService.h"

namespace af {

void CharacterTruck::Init() {
  CharacterPresenter* leader = InGameInstance::I() ? InGameInstance::I()->PlayerPresenter.Get() : nullptr;
  _leader = leader;
  _target = leader ? &leader->GetGameObject() : nullptr;
  for (TruckAnt* ant : GetGameObject().GetComponentsInChildren<TruckAnt>(true)) ant->Init();
  // The truck is its own object in the scene, so the leader's turns do not swing it about.
  GetTransform().SetParent(nullptr, true);
  // The truck starts with the magnet off, so at first only OnTriggerEnter picks up blocks.
  SetColliderRadiusSize(false, Param("default_truck_collider_radius"));
  if (TruckStack* stack = Stack.Get()) {
    _countSubscription =
        stack->StackCountReactiveProperty.Subscribe([this](const int32_t&) { RefreshMaxEffect(); });
  }
  PlaceBehindLeader();
}

void CharacterTruck::RefreshMaxEffect() {
  TruckStack* stack = Stack.Get();
  const int32_t count = stack ? stack->StackCount() : 0;
  const bool full = stack && stack->MaxStackCount > 0 && count >= stack->MaxStackCount;
  if (!full) {
    // HideMaxEffect sets the shown count back to -1, so the following frames of a load that is not
    // full leave the box alone.
    if (_maxShownCount >= 0) HideMaxEffect();
    return;
  }
  // The second test brings back a box that was switched off elsewhere while the count stayed the
  // same.
  if (count != _maxShownCount || !IsMaxEffectShown()) ShowMaxEffect(count);
}

bool CharacterTruck::IsMaxEffectShown() const {
  GameObject* box = _maxEffect.Get();
  return box && box->ActiveSelf();
}

void CharacterTruck::SetColliderRadiusSize(bool active, float radius) {
  if (CapsuleCollider* c = _collider.Get()) c->Radius = radius;
  _isMagnet = active;
}

void CharacterTruck::ShowMaxEffect(int32_t count) {
  GameObject* box = _maxEffect.Get();
  if (!box) return;
  const int32_t perLayer = GlobalAntParameter::StackMaxRow * GlobalAntParameter::StackMaxColumn;
  // A full layer adds 0.5 to the height and a started one 0.25. If a layer held 6 blocks, 14
  // blocks would be 2 full layers and 2 blocks over, giving 0.25 * 2 * 2 + 0.25 = 1.25.
  const int32_t layers = count / perLayer;
  float height = 0.25f * static_cast<float>(layers) * 2.f;
  if (count % perLayer != 0) height += 0.25f;
  Vector3 scale = box->GetTransform().LocalScale();
  scale.y = height;
  box->GetTransform().SetLocalScale(scale);
  box->SetActive(true);
  _maxShownCount = count;
  // HideMaxEffect does not stop the pulse, so a box shown again finds its tween still active, and
  // a second one would fight over the same tint.
  if (_maxEffectTween.IsActive()) return;
  auto* renderer = box->GetComponentInChildren<MeshRenderer>(true);
  if (!renderer) return;
  Ref<MeshRenderer> r(renderer);
  _maxEffectTween = DOColor([r] { return r ? r->Tint : Color(); },
                            [r](Color c) {
                              if (r) r->Tint = c;
                            },
                            Color(1.f, 0.f, 0.f, 0.85f), kMaxEffectPulse)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetTarget(box->Life());
}

void CharacterTruck::HideMaxEffect() {
  _maxShownCount = -1;
  if (GameObject* box = _maxEffect.Get()) box->SetActive(false);
}

void CharacterTruck::OnTriggerEnter(Component& other) {
  TryPickUp(other);
}

void CharacterTruck::OnTriggerStay(Component& other) {
  // With the magnet on, a block that stays in contact is offered again at each stay event, not
  // just at the first touch.
  if (_isMagnet) TryPickUp(other);
}

void CharacterTruck::TryPickUp(Component& other) {
  GameObject& block = other.GetGameObject();
  if (!block.CompareTag("Block")) return;
  TruckStack* stack = Stack.Get();
  TradeManager* trade = TradeManager::Instance();
  if (stack && trade) trade->TryTradeBlock(&block, &stack->GetGameObject());
}

void CharacterTruck::LateUpdate() {
  Follow();
  RefreshMaxEffect();
}

bool CharacterTruck::IsLeaderHeld() const {
  CharacterPresenter* leader = _leader.Get();
  return leader && leader->Model && !leader->Model->IsMove;
}

void CharacterTruck::Follow() {
  // While the leader is held (the shop walk, popups) the truck stays where the walk put it.
  if (!IsLeaderHeld()) PlaceBehindLeader();
}

void CharacterTruck::PlaceBehindLeader() {
  GameObject* target = _target.Get();
  if (!target) return;
  const Transform& t = target->GetTransform();
  const Quaternion rotation = t.Rotation();
  // The offset is turned by the leader's rotation before it is added. With the default offset, a
  // leader at (2, 0, 3) turned 90 degrees about y faces +x, and the truck is placed at (0.25, 0,
  // 3).
  GetTransform().SetPosition(t.Position() + rotation * Offset);
  GetTransform().SetRotation(rotation);
}

}  // namespace af
