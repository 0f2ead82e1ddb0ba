/*
 * Scales the ant once from a parameter, then lets the leader's state stream drive its animator:
 * Run and Idle each play a clip, and any other state starts no new one.
 */
#include "ingame/ants/TruckAnt.h"

#include "base/Service.h"
#include "ingame/ants/AntAnimationStates.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "services/ParameterService.h"

namespace af {

void TruckAnt::Init() {
  if (GameObject* ant = _ant.Get()) {
    const float size = Param("truck_ant_size");
    ant->GetTransform().SetLocalScale(Vector3(size));
  }
  ILeader* leader = InGameInstance::I() ? InGameInstance::I()->Leader.Get() : nullptr;
  // Nothing here retries, so with no leader or state yet the ant is sized but never animated.
  if (!leader || !leader->State()) return;
  _stateSubscription = leader->State()->Subscribe([this](const GlobalAntEnum::CharacterStateType& type) {
    Animator* animator = _animation.Get();
    if (!animator) return;
    animator->SetLayerWeight(AntAnimationStates::kCrushLayer, 0.f);
    if (type == GlobalAntEnum::CharacterStateType::Run) animator->Play("run");
    if (type == GlobalAntEnum::CharacterStateType::Idle) animator->Play("idle");
  });
}

}  // namespace af
