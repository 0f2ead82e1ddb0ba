// Block: the pick-up delay of a new block, its volume joining the physics world only when it lands,
// and a block from the pool starting over as a stack of one.
#include "ingame/stack/Block.h"

#include "ingame/food/FieldTestSupport.h"
#include "ingame/stack/TruckStack.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace af {
namespace {

using field_test::FieldTest;

// Counts the trigger reports of blocks on a volume that waits where blocks fall.
class BlockWatcher : public Component {
 public:
  int Enters = 0;
  int Reports = 0;
  void OnTriggerEnter(Component& other) override {
    if (!other.GetGameObject().CompareTag("Block")) return;
    ++Enters;
    ++Reports;
  }
  void OnTriggerStay(Component& other) override {
    if (other.GetGameObject().CompareTag("Block")) ++Reports;
  }
};

class BlockTest : public FieldTest {
 protected:
  Block* Spawn(Vector3 at = {0, 0.5f, 0}) {
    ResourcePool& pool = ResourcePool::Instance();
    GameObject* obj =
        pool.CloneObjectInstance(ResourcePool::ObjectType::Block, pool.LoadTemplate("Prefabs/Block/Block"),
                                 at, Quaternion(1, 0, 0, 0), nullptr);
    Block* b = obj ? obj->GetComponent<Block>() : nullptr;
    if (b) b->Init(1.f, nullptr);
    return b;
  }
  TruckStack* Leader(int32_t capacity) {
    auto* stack = GameObject::Create("LeaderStack")->AddComponent<TruckStack>();
    stack->Init(StackArguments{0, capacity, true, GlobalAntEnum::StackTaskType::Multi});
    return stack;
  }
};

TEST_F(BlockTest, ANewBlockCannotBePickedUpBeforeItsDelay) {
  Start();
  Block* block = Spawn();
  ASSERT_NE(block, nullptr);
  TruckStack* leader = Leader(10);
  TradeManager& trade = *TradeManager::Instance();
  // 0.6 s at 30 frames a second: refused for the first 17 frames, whatever the contacts.
  for (int i = 0; i < 17; ++i) {
    EXPECT_FALSE(trade.TryTradeBlock(&block->GetGameObject(), &leader->GetGameObject())) << "frame " << i;
    Frames(1);
  }
  Frames(2);
  EXPECT_TRUE(trade.TryTradeBlock(&block->GetGameObject(), &leader->GetGameObject()));
  EXPECT_EQ(leader->StackCount(), 1);
}

TEST_F(BlockTest, AThrownBlockMeetsNothingUntilItHasLandedAndAgainWhenThrownAnew) {
  Start();
  auto* watcher = GameObject::Create("Watcher");
  auto* area = watcher->AddComponent<SphereCollider>();
  area->Radius = 4.f;
  area->IsTrigger = true;
  auto* seen = watcher->AddComponent<BlockWatcher>();
  Block* block = Spawn();
  ASSERT_NE(block, nullptr);
  auto* volume = block->GetGameObject().GetComponent<Collider>();
  ASSERT_NE(volume, nullptr);
  // The flight lasts 0.45 s (13 or 14 frames at 30 a second); the block starts and lands inside the
  // watched volume, and no report may come before it is down.
  for (int i = 0; i < 13; ++i) {
    Frames(1);
    Physics::Step();
    EXPECT_FALSE(volume->Enabled()) << "frame " << i;
  }
  EXPECT_EQ(seen->Reports, 0);
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    Physics::Step();
  }
  EXPECT_TRUE(volume->Enabled());
  EXPECT_EQ(seen->Enters, 1);

  // Thrown again from where it lies (a pooled block's next use): out of the world for the flight, so
  // its landing is a new entry.
  block->Init(1.f, nullptr);
  Frames(1);
  Physics::Step();
  EXPECT_FALSE(volume->Enabled());
  Settle();
  Physics::Step();
  EXPECT_TRUE(volume->Enabled());
  EXPECT_EQ(seen->Enters, 2);
}

TEST_F(BlockTest, APooledBlockStartsOverAsAStackOfOne) {
  Start();
  Block* block = Spawn();
  Settle();
  TruckStack* leader = Leader(60);
  // Fill far enough that the block lies on a covered inner slot and is hidden.
  std::vector<Block*> load;
  for (int i = 0; i < 32; ++i) load.push_back(i == 6 ? block : Spawn());
  Settle();
  for (Block* b : load)
    ASSERT_TRUE(TradeManager::Instance()->TryTradeBlock(&b->GetGameObject(), &leader->GetGameObject()));
  Settle();
  EXPECT_FALSE(block->Mesh->Enabled());

  // Back in the pool, then taken again for a food.
  block->PoolObjectFinalize();
  ResourcePool& pool = ResourcePool::Instance();
  GameObject* again =
      pool.CloneObjectInstance(ResourcePool::ObjectType::Block, pool.LoadTemplate("Prefabs/Block/Block"),
                               {3, 0.5f, 3}, Quaternion(1, 0, 0, 0), nullptr);
  ASSERT_EQ(again, &block->GetGameObject());
  block->Init(4.f, nullptr);
  EXPECT_FLOAT_EQ(block->CoinRate, 4.f);
  EXPECT_TRUE(block->Mesh->Enabled());
  BaseStack* own = block->Stack();
  EXPECT_EQ(own->StackCount(), 1);
  ASSERT_EQ(own->StackList.size(), 1u);
  EXPECT_EQ(own->StackList[0].Get(), block);
  EXPECT_EQ(own->TradeType, GlobalAntEnum::TradeType::Outgo);
  EXPECT_EQ(block->GetTransform().Parent(), nullptr);
}

}  // namespace
}  // namespace af
