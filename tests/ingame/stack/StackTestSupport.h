#pragma once
// Stacks for the stack and exchange tests: pooled blocks lying ready on the field, the leader's
// load on its truck, and a way to load it without waiting for each block's pick-up delay.
#include <vector>

#include "ingame/food/FieldTestSupport.h"
#include "ingame/stack/TruckStack.h"

namespace af::field_test {

class StackTest : public FieldTest {
 protected:
  // A block from the pool worth `coinRate`, lying where a food would throw it (still in its
  // pick-up delay).
  static Block* Spawn(float coinRate = 1.f, Vector3 at = {0, 0.5f, 0}) {
    ResourcePool& pool = ResourcePool::Instance();
    GameObject* obj =
        pool.CloneObjectInstance(ResourcePool::ObjectType::Block, pool.LoadTemplate("Prefabs/Block/Block"),
                                 at, Quaternion(1, 0, 0, 0), nullptr);
    Block* b = obj ? obj->GetComponent<Block>() : nullptr;
    if (b) b->Init(coinRate, nullptr);
    return b;
  }
  static TruckStack* Leader(int32_t capacity) {
    auto* stack = GameObject::Create("LeaderStack")->AddComponent<TruckStack>();
    stack->Init(StackArguments{0, capacity, true, GlobalAntEnum::StackTaskType::Multi});
    return stack;
  }
  static BaseStack* Plain(int32_t capacity, bool visible, GlobalAntEnum::StackTaskType task) {
    auto* stack = GameObject::Create("Stack")->AddComponent<BaseStack>();
    stack->Init(StackArguments{0, capacity, visible, task});
    return stack;
  }
  // Puts `count` new blocks onto `stack` as pick-ups would, flights included.
  std::vector<Block*> Load(BaseStack& stack, int count, float coinRate = 1.f) {
    std::vector<Block*> blocks;
    for (int i = 0; i < count; ++i) {
      Block* b = Spawn(coinRate);
      b->Stack()->SetTradeType(GlobalAntEnum::TradeType::None);
      TradeManager::Instance()->DoTradeBlock(*b->Stack(), stack);
      blocks.push_back(b);
    }
    Settle();
    return blocks;
  }
};

}  // namespace af::field_test
