/*
 * Moves one block between two stacks: the stacks' Before hooks run first, then the block is
 * re-parented and a jump and a scale tween of equal duration start together. The After hooks wait
 * for the scale tween to complete. The trade marks are cleared once the tweens have started, so
 * they do not hold the stacks for the length of the flight.
 */
#include "ingame/stack/TradeManager.h"

#include "base/Service.h"
#include "ingame/stack/Block.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenShortcuts.h"
#include "services/GlobalAntParameter.h"
#include "services/ParameterService.h"

namespace af {

namespace {}  // namespace

void TradeManager::Start() {
  ReadParameters();
}

void TradeManager::ReadParameters() {
  _tradeJumpPower = Param("trade_jump_power");
  _tradeDuration = Param("trade_duration");
  _hasParameters = true;
}

bool TradeManager::CanTradeBlock(const BaseStack* from, const BaseStack* to) const {
  using TaskType = GlobalAntEnum::StackTaskType;
  using TradeType = GlobalAntEnum::TradeType;
  if (!from || !to) return false;
  // A mark of either direction bars a Single stack, so it cannot give while it is receiving.
  if (from->TaskType == TaskType::Single && from->TradeType != TradeType::None) return false;
  if (to->TaskType == TaskType::Single && to->TradeType != TradeType::None) return false;
  if (from->StackCount() <= 0) return false;
  if (to->IsFullStack()) return false;
  return true;
}

void TradeManager::SetTrade(BaseStack& from, BaseStack& to, bool isTrade) {
  from.SetTradeType(isTrade ? GlobalAntEnum::TradeType::Outgo : GlobalAntEnum::TradeType::None);
  to.SetTradeType(isTrade ? GlobalAntEnum::TradeType::InCome : GlobalAntEnum::TradeType::None);
}

bool TradeManager::TryTradeBlock(GameObject* from, GameObject* to) {
  BaseStack* fromStack = from ? from->GetComponent<BaseStack>() : nullptr;
  BaseStack* toStack = to ? to->GetComponent<BaseStack>() : nullptr;
  // The check has to precede the marks, since a Single stack just marked would fail it.
  if (!CanTradeBlock(fromStack, toStack)) return false;
  SetTrade(*fromStack, *toStack, true);
  DoTradeBlock(*fromStack, *toStack);
  return true;
}

void TradeManager::DoTradeBlock(BaseStack& from, BaseStack& to) {
  // A trade before this manager's first frame (the exchange in the frame the scene starts) still
  // flies with the master's values.
  if (!_hasParameters) ReadParameters();
  Block* block = from.GetLastStack();
  if (!block) {
    SetTrade(from, to, false);
    return;
  }
  from.BeforeFromTrade(*block);
  to.BeforeToTrade(*block);

  Transform& t = block->GetTransform();
  t.SetParent(&to.GetTransform(), true);
  t.SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));

  // The target is local to the receiver and is read after BeforeToTrade, where TruckStack picks
  // the slot.
  block->SetTradeSequence(DOLocalJump(t, to.StackPosition, _tradeJumpPower, 1, _tradeDuration));
  // The block or either stack may be gone when the flight ends, so the callback tests each one
  // again.
  Ref<BaseStack> fromRef(&from);
  Ref<BaseStack> toRef(&to);
  Ref<Block> blockRef(block);
  DOScale(t, GlobalAntParameter::StorageBlockSize, _tradeDuration).OnComplete([fromRef, toRef, blockRef] {
    Block* b = blockRef.Get();
    if (!b) return;
    if (BaseStack* f = fromRef.Get()) f->AfterFromTrade(*b);
    if (BaseStack* r = toRef.Get()) r->AfterToTrade(*b);
  });

  SetTrade(from, to, false);
}

}  // namespace af
