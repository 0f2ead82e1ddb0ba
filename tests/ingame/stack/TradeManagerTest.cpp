// Trades: the reasons a trade is refused, the handover in the data at once, and the flight that
// ends with the hooks of both stacks (and the pool for an invisible one).
#include "ingame/stack/TradeManager.h"

#include "ingame/stack/StackTestSupport.h"

namespace af {
namespace {

using field_test::StackTest;
using Task = GlobalAntEnum::StackTaskType;
using Trade = GlobalAntEnum::TradeType;

// Moves pooled blocks between stacks through TradeManager and checks the state right after the
// call and again once the flight has ended. CanTradeBlock only answers whether a trade may happen,
// while DoTradeBlock carries it out: count, list and parent change inside the call, and the
// after-trade hooks follow when the block arrives. Each test calls Start first, then builds its
// stacks with Plain and fills them with Load, which waits for its own flights.
TEST_F(StackTest, TradesAreRefusedForTheirReasons) {
  Start();
  TradeManager& trade = *TradeManager::Instance();
  struct Case {
    const char* what;
    Task fromTask;
    Trade fromTrade;
    int fromCount;
    Task toTask;
    Trade toTrade;
    int toCapacity;
    int toCount;
    bool allowed;
  } const cases[] = {
      {"idle single to idle multi", Task::Single, Trade::None, 1, Task::Multi, Trade::None, 10, 0, true},
      {"giver single and busy", Task::Single, Trade::Outgo, 1, Task::Multi, Trade::None, 10, 0, false},
      {"receiver single and busy", Task::Multi, Trade::None, 1, Task::Single, Trade::InCome, 10, 0, false},
      {"giver empty", Task::Multi, Trade::None, 0, Task::Multi, Trade::None, 10, 0, false},
      {"receiver full", Task::Multi, Trade::None, 1, Task::Multi, Trade::None, 2, 2, false},
      {"multi giver still receiving", Task::Multi, Trade::InCome, 1, Task::Single, Trade::None, 10, 0, true},
      {"exchange is never full", Task::Multi, Trade::None, 1, Task::Single, Trade::None, 2'147'483'647, 5,
       true},
  };
  for (const auto& c : cases) {
    BaseStack* from = Plain(100, true, c.fromTask);
    if (c.fromCount > 0) Load(*from, c.fromCount);
    BaseStack* to = Plain(c.toCapacity, true, c.toTask);
    if (c.toCount > 0) Load(*to, c.toCount);
    // The trade types are set after both loads, because Load runs real trades on these stacks and
    // the check must see exactly the types of the case. A Single stack is refused while its type
    // is not None; a Multi giver may still be receiving.
    from->SetTradeType(c.fromTrade);
    to->SetTradeType(c.toTrade);
    EXPECT_EQ(trade.CanTradeBlock(from, to), c.allowed) << c.what;
  }
  BaseStack* some = Plain(10, true, Task::Multi);
  EXPECT_FALSE(trade.CanTradeBlock(nullptr, some));
  EXPECT_FALSE(trade.CanTradeBlock(some, nullptr));
  EXPECT_FALSE(trade.TryTradeBlock(nullptr, &some->GetGameObject()));
}

TEST_F(StackTest, ATradeHandsOverAtOnceAndTellsBothStacksWhenTheFlightEnds) {
  Start();
  BaseStack* from = Plain(100, true, Task::Multi);
  std::vector<Block*> blocks = Load(*from, 2);
  BaseStack* to = Plain(100, true, Task::Multi);
  to->SetStackPosition({0, 2, 0});
  int fromHooks = 0, toHooks = 0, beforeHooks = 0;
  // The hooks are added after Load, so its two trades are not counted.
  from->BeforeFromTradeAction.push_back([&] { ++beforeHooks; });
  from->AfterFromTradeAction.push_back([&] { ++fromHooks; });
  to->AfterToTradeAction.push_back([&] { ++toHooks; });
  std::vector<int> seen;
  // The true skips the value held at subscription, so seen starts with the trade's 1 and not with
  // 0.
  Disposable watch =
      to->StackCountReactiveProperty.Subscribe([&](const int32_t& n) { seen.push_back(n); }, true);

  TradeManager::Instance()->DoTradeBlock(*from, *to);
  // The top block, handed over in the data inside the call.
  EXPECT_EQ(from->StackCount(), 1);
  EXPECT_EQ(to->StackCount(), 1);
  EXPECT_EQ(seen, std::vector<int>{1});
  ASSERT_EQ(to->StackList.size(), 1u);
  // A stack gives its last block first: blocks[1] was loaded on top of blocks[0].
  EXPECT_EQ(to->StackList[0].Get(), blocks[1]);
  EXPECT_EQ(blocks[1]->GetTransform().Parent(), &to->GetTransform());
  EXPECT_EQ(beforeHooks, 1);
  EXPECT_EQ(fromHooks + toHooks, 0);
  // Both stacks are idle again while the block is still in the air, so a further trade need not
  // wait for the landing.
  EXPECT_EQ(from->TradeType, Trade::None);
  EXPECT_EQ(to->TradeType, Trade::None);

  // Ten frames at 30 a second are about 0.33 s, just past the flight's end.
  Frames(10);  // the 0.3 s flight
  EXPECT_EQ(fromHooks, 1);
  EXPECT_EQ(toHooks, 1);
  const Vector3 p = blocks[1]->GetTransform().LocalPosition();
  EXPECT_NEAR(p.y, 2.f, 1e-3f);
  EXPECT_NEAR(blocks[1]->GetTransform().LocalScale().x, 0.25f, 1e-4f);
}

TEST_F(StackTest, AnInvisibleStackGivesArrivingBlocksBackToThePool) {
  Start();
  BaseStack* from = Plain(100, true, Task::Multi);
  std::vector<Block*> blocks = Load(*from, 3);
  BaseStack* exchange = Plain(2'147'483'647, false, Task::Single);
  // Three trades in a row work even into a Single stack, since each call leaves it idle.
  for (int i = 0; i < 3; ++i) TradeManager::Instance()->DoTradeBlock(*from, *exchange);
  // The blocks stay active during the flight. Released at the handover, they would vanish in the
  // air and the pool could hand them out again.
  for (Block* b : blocks) EXPECT_TRUE(b->GetGameObject().ActiveSelf());
  Frames(10);
  for (Block* b : blocks) EXPECT_FALSE(b->GetGameObject().ActiveSelf());
  // The count outlives the blocks: the exchange still holds 3 after their objects went back to the
  // pool.
  EXPECT_EQ(exchange->StackCount(), 3);
  EXPECT_EQ(ResourcePool::Instance().InUseCount(ResourcePool::ObjectType::Block), 0);
}

TEST_F(StackTest, ABlockTradedAgainMidFlightFliesToTheNewStack) {
  Start();
  BaseStack* a = Plain(100, true, Task::Multi);
  Load(*a, 1);
  BaseStack* b = Plain(100, true, Task::Multi);
  BaseStack* c = Plain(100, true, Task::Multi);
  c->SetStackPosition({0, 3, 0});
  int bArrivals = 0;
  b->AfterToTradeAction.push_back([&] { ++bArrivals; });
  TradeManager::Instance()->DoTradeBlock(*a, *b);
  // Three frames are 0.1 s, a third of the flight, so the block is still on its way to b.
  Frames(3);
  // Read before the next trade, which leaves b empty.
  Block* block = b->GetLastStack();
  TradeManager::Instance()->DoTradeBlock(*b, *c);
  Frames(12);
  EXPECT_EQ(block->GetTransform().Parent(), &c->GetTransform());
  // Height 3 is the slot of c, so the first flight no longer steers the block.
  EXPECT_NEAR(block->GetTransform().LocalPosition().y, 3.f, 1e-3f);
  // The first flight's end still reaches the first pair of stacks.
  EXPECT_EQ(bArrivals, 1);
  // The hook on b reports a finished trade, not a block that is there: the block already belongs
  // to c.
  EXPECT_EQ(c->StackCount(), 1);
}

}  // namespace
}  // namespace af
