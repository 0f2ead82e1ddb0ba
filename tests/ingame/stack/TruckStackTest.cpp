// The truck's 5 x 5 layers: where each block lands, and the inner blocks of higher layers hiding
// the one below them until they leave again.
#include "ingame/stack/TruckStack.h"

#include "ingame/stack/StackTestSupport.h"
#include "platform/render/MeshRenderer.h"

namespace af {
namespace {

using field_test::StackTest;

// Blocks fill x first, then z, then the next layer up. With a spacing of 0.25, block 31 is 25 + 5
// + 1: layer 1, row 1, column 1, so x 0.25, y 0.75 and z 0.25. Layers are 0.5 apart, starting at
// 0.25.
TEST(TruckStackSlot, LaysBlocksOutInLayersOfFiveByFive) {
  struct Case {
    int32_t n;
    Vector3 slot;
  } const cases[] = {
      {0, {0, 0.25f, 0}},  {4, {1.f, 0.25f, 0}},        {5, {0, 0.25f, 0.25f}},  {24, {1.f, 0.25f, 1.f}},
      {25, {0, 0.75f, 0}}, {31, {0.25f, 0.75f, 0.25f}}, {49, {1.f, 0.75f, 1.f}}, {50, {0, 1.25f, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 p = TruckStack::SlotPosition(c.n, 0.25f);
    EXPECT_NEAR(p.x, c.slot.x, 1e-6f) << "block " << c.n;
    EXPECT_NEAR(p.y, c.slot.y, 1e-6f) << "block " << c.n;
    EXPECT_NEAR(p.z, c.slot.z, 1e-6f) << "block " << c.n;
  }
}

TEST_F(StackTest, InnerSlotHidesTheBlockBelow) {
  Start();
  TruckStack* truck = Leader(100);
  std::vector<Block*> load = Load(*truck, 31);
  // Block 30 sits on an edge of layer 1 (x 0): nothing below it is covered yet.
  for (Block* b : load) EXPECT_TRUE(b->Mesh->Enabled());

  // The 32nd block has index 31, the first inner slot of layer 1; it lies right above block 31 -
  // 25 = 6.
  std::vector<Block*> more = Load(*truck, 1);
  Block* b31 = more[0];
  EXPECT_NEAR(b31->GetTransform().LocalPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(b31->GetTransform().LocalPosition().y, 0.75f, 1e-4f);
  EXPECT_NEAR(b31->GetTransform().LocalPosition().z, 0.25f, 1e-4f);
  EXPECT_FALSE(load[6]->Mesh->Enabled());
  for (int i = 0; i < 31; ++i)
    if (i != 6) {
      EXPECT_TRUE(load[static_cast<size_t>(i)]->Mesh->Enabled()) << "block " << i;
    }

  // Block 31 leaves the top again: block 6 is uncovered.
  BaseStack* other = Plain(100, true, GlobalAntEnum::StackTaskType::Multi);
  TradeManager::Instance()->DoTradeBlock(*truck, *other);
  EXPECT_TRUE(load[6]->Mesh->Enabled());
  EXPECT_EQ(truck->StackCount(), 31);
}

TEST_F(StackTest, AFullSecondLayerHidesTheNineInnerBlocksOfTheFirst) {
  Start();
  TruckStack* truck = Leader(100);
  std::vector<Block*> load = Load(*truck, 50);
  int hidden = 0;
  for (int i = 0; i < 50; ++i) {
    // Inner means column and row both from 1 to 3, so 3 x 3 = 9 per layer. Block 6 (column 1, row
    // 1) counts, block 30 (column 0) does not.
    const bool inner = i % 5 >= 1 && i % 5 <= 3 && (i / 5) % 5 >= 1 && (i / 5) % 5 <= 3;
    // Layer 1 is the top here, so its own inner blocks stay visible.
    EXPECT_EQ(load[static_cast<size_t>(i)]->Mesh->Enabled(), !(i < 25 && inner)) << "block " << i;
    hidden += !load[static_cast<size_t>(i)]->Mesh->Enabled();
  }
  EXPECT_EQ(hidden, 9);
}

TEST_F(StackTest, TheTruckRefusesABlockWhenFull) {
  Start();
  TruckStack* truck = Leader(10);
  Load(*truck, 10);
  Block* loose = Spawn();
  Settle();
  TradeManager& trade = *TradeManager::Instance();
  EXPECT_FALSE(trade.TryTradeBlock(&loose->GetGameObject(), &truck->GetGameObject()));
  EXPECT_EQ(truck->StackCount(), 10);
  // A refused block must stay in its own stack, or it would be lost to both.
  EXPECT_EQ(loose->Stack()->StackCount(), 1);

  // Taking one block off leaves 9 of 10, so the same loose block now fits and the count is 10
  // again.
  trade.DoTradeBlock(*truck, *Plain(100, true, GlobalAntEnum::StackTaskType::Multi));
  EXPECT_TRUE(trade.TryTradeBlock(&loose->GetGameObject(), &truck->GetGameObject()));
  EXPECT_EQ(truck->StackCount(), 10);
}

}  // namespace
}  // namespace af
