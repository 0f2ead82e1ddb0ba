#pragma once
// A holder of blocks: a loose block (a stack of one), the leader's load, the nest's exchange and each
// trolley. Blocks leave from the top, one at a time, through TradeManager; the stack keeps the list,
// the observable count, its capacity and trade state, and the hooks its owner attaches.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/GlobalAntEnum.h"
#include "ingame/stack/StackArguments.h"
#include "platform/core/Component.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class Block;

class BaseStack : public Component {
 public:
  // Where the next incoming block lands, in the stack's local space.
  Vector3 StackPosition{0.f};
  // The blocks held, oldest first.
  std::vector<Ref<Block>> StackList;
  ReactiveProperty<int32_t> StackCountReactiveProperty{0};
  int32_t MaxStackCount = 0;
  GlobalAntEnum::TradeType TradeType = GlobalAntEnum::TradeType::None;
  GlobalAntEnum::StackTaskType TaskType = GlobalAntEnum::StackTaskType::Single;

  // Hooks the owner attaches; they are never removed.
  std::vector<std::function<void()>> BeforeFromTradeAction;
  std::vector<std::function<void()>> AfterToTradeAction;
  std::vector<std::function<void()>> AfterFromTradeAction;

  int32_t StackCount() const { return StackCountReactiveProperty.Value(); }
  bool IsFullStack() const { return static_cast<int64_t>(StackList.size()) >= MaxStackCount; }
  bool IsVisible() const { return _isVisible; }

  virtual void Init(const StackArguments& arguments);
  virtual void SetStackPosition(const Vector3& position);
  // The block leaves this stack: hooks, then it is removed and the count drops.
  virtual void BeforeFromTrade(Block& block);
  // The block joins this stack: it is appended and the count rises.
  virtual void BeforeToTrade(Block& block);
  // The block's flight away from this stack has ended.
  virtual void AfterFromTrade(Block& block);
  // The block's flight into this stack has ended; an invisible stack gives it back to the pool.
  virtual void AfterToTrade(Block& block);
  // The top block, or null when the stack holds none.
  virtual Block* GetLastStack();

  void SetTradeType(GlobalAntEnum::TradeType type) { TradeType = type; }
  void SetMaxStack(int32_t count) { MaxStackCount = count; }
  // Empties the list and sets the count to 0 (a trolley at the end of its ride).
  void ResetStack();

 protected:
  bool _isVisible = true;

 private:
  static void Run(const std::vector<std::function<void()>>& hooks);
};

}  // namespace af
