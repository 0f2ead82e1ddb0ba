#include "ingame/stack/BaseStack.h"

#include <algorithm>

#include "ingame/stack/Block.h"

namespace af {

void BaseStack::Init(const StackArguments& arguments) {
  StackPosition = Vector3(0.f);
  StackList.clear();
  StackCountReactiveProperty.SetValue(arguments.DefaultStackCount);
  MaxStackCount = arguments.MaxStackCount;
  _isVisible = arguments.IsVisible;
  TaskType = arguments.TaskType;
}

void BaseStack::SetStackPosition(const Vector3& position) {
  StackPosition = position;
}

void BaseStack::BeforeFromTrade(Block& block) {
  Run(BeforeFromTradeAction);
  // The top block is the one that leaves; search from the top so a block held twice loses its newest entry.
  for (auto it = StackList.rbegin(); it != StackList.rend(); ++it) {
    if (it->Get() == &block) {
      StackList.erase(std::next(it).base());
      break;
    }
  }
  StackCountReactiveProperty.SetValue(StackCount() - 1);
}

void BaseStack::BeforeToTrade(Block& block) {
  StackList.emplace_back(&block);
  StackCountReactiveProperty.SetValue(StackCount() + 1);
}

void BaseStack::AfterFromTrade(Block& block) {
  (void)block;
  Run(AfterFromTradeAction);
}

void BaseStack::AfterToTrade(Block& block) {
  if (!_isVisible) {
    // The block is back in the pool and will be reused elsewhere, so an invisible stack stops
    // listing it; its count still says how many blocks it swallowed.
    auto it = std::find_if(StackList.begin(), StackList.end(),
                           [&](const Ref<Block>& b) { return b.Get() == &block; });
    if (it != StackList.end()) StackList.erase(it);
    block.PoolObjectFinalize();
  }
  Run(AfterToTradeAction);
}

Block* BaseStack::GetLastStack() {
  // Blocks destroyed with their scene leave dead entries; they are not handed out.
  while (!StackList.empty() && !StackList.back()) StackList.pop_back();
  return StackList.empty() ? nullptr : StackList.back().Get();
}

void BaseStack::ResetStack() {
  StackList.clear();
  StackCountReactiveProperty.SetValue(0);
}

void BaseStack::Run(const std::vector<std::function<void()>>& hooks) {
  // A hook may attach further hooks; those run from the next trade on.
  const std::vector<std::function<void()>> snapshot = hooks;
  for (const auto& hook : snapshot)
    if (hook) hook();
}

}  // namespace af
