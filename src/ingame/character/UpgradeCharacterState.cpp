#include "ingame/character/UpgradeCharacterState.h"

#include <utility>

#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/shared/Facing.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/core/TweenWait.h"

namespace af {

void UpgradeCharacterState::OnStart() {
  // The routine belongs to this state's component, so a scene unload stops it with the leader.
  StartRoutine(ShopWalk());
  if (_model) _model->SetIsMove(false);
}

Routine UpgradeCharacterState::ShopWalk() {
  Transform& leader = GetTransform();
  Ref<CharacterTruck> truck;
  if (auto* presenter = GetGameObject().GetComponent<CharacterPresenter>()) truck = presenter->Truck;

  Play("run");
  Facing::LookAt(leader, kCounterPosition);
  if (CharacterTruck* t = truck.Get()) DOMove(t->GetTransform(), kTruckPosition, kWalkTime);
  Tween walk = DOMove(leader, kCounterPosition, kWalkTime);
  auto arrived = WaitForCompletion(walk);
  co_await std::move(arrived);

  Play("idle");
  DORotate(leader, kCounterFacing, kTurnTime);
  if (CharacterTruck* t = truck.Get()) DORotate(t->GetTransform(), kCounterFacing, kTurnTime);
  // The leader may not move now, so Idle becomes current without its entry.
  if (_model) _model->SetCharacterState(CharacterModel::StateType::Idle);
}

}  // namespace af
