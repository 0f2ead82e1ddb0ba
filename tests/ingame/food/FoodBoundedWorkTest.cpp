// A break whose share is far larger than any designed food still costs each frame a bounded amount of
// work: the food starts its block productions in bounded steps and the pool grows by a bounded step a
// frame, while every block of the share still arrives.
#include <algorithm>
#include <vector>

#include "ingame/food/FieldTestSupport.h"
#include "ingame/food/Food.h"
#include "ingame/pool/ResourcePool.h"

namespace af {
namespace {

using field_test::FieldTest;

TEST_F(FieldTest, AHugeShareArrivesInBoundedStepsAndWhole) {
  Start();
  Food* food = MakeFood(1);
  constexpr int32_t kBlocks = 1500;
  food->Init(Content(kBlocks));
  CountBlockMessages();
  auto& pool = ResourcePool::Instance();
  const int before = pool.Count(ResourcePool::ObjectType::Block);

  food->Break(*Fragments(*food)[0]);
  int largestStep = 0, frames = 0, last = pool.Count(ResourcePool::ObjectType::Block);
  while (BlockMessages() < kBlocks && frames < 600) {
    Frames(1);
    ++frames;
    const int now = pool.Count(ResourcePool::ObjectType::Block);
    largestStep = std::max(largestStep, now - last);
    last = now;
  }
  EXPECT_EQ(BlockMessages(), kBlocks) << "every block of the share arrives";
  EXPECT_LE(largestStep, ResourcePool::kMaxGrowthPerFrame);
  EXPECT_GT(frames, kBlocks / ResourcePool::kMaxGrowthPerFrame - 1) << "the share is spread over frames";
  EXPECT_GE(pool.Count(ResourcePool::ObjectType::Block) - before, kBlocks - 64);
}

TEST_F(FieldTest, APoolKindStopsGrowingAtItsCeilingUntilAnObjectComesBack) {
  Start();
  auto& pool = ResourcePool::Instance();
  const ResourcePool::Template tmpl = pool.LoadTemplate("Prefabs/Effect/CrushEffect");
  ASSERT_NE(tmpl, nullptr);
  using Kind = ResourcePool::ObjectType;
  std::vector<GameObject*> taken;
  for (int frame = 0; frame < 200 && taken.size() < size_t(ResourcePool::kMaxAlivePerKind); ++frame) {
    int thisFrame = 0;
    while (pool.CanHandOut(Kind::Egg)) {
      taken.push_back(pool.CloneObjectInstance(Kind::Egg, tmpl));
      ++thisFrame;
    }
    EXPECT_LE(thisFrame, ResourcePool::kMaxGrowthPerFrame);
    Frames(1);
  }
  EXPECT_EQ(taken.size(), size_t(ResourcePool::kMaxAlivePerKind));
  Frames(1);
  EXPECT_FALSE(pool.CanHandOut(Kind::Egg)) << "at the ceiling a new frame gives no new step";
  taken[10]->SetActive(false);
  ASSERT_TRUE(pool.CanHandOut(Kind::Egg)) << "an object given back can be handed out again";
  EXPECT_EQ(pool.CloneObjectInstance(Kind::Egg, tmpl), taken[10]);
}

TEST_F(FieldTest, ASmallShareStillStartsInTheFrameOfTheBreak) {
  Start();
  Food* food = MakeFood(2);
  food->Init(Content(20));
  CountBlockMessages();
  food->Break(*Fragments(*food)[0]);
  food->Break(*Fragments(*food)[1]);
  Settle();
  EXPECT_EQ(BlockMessages(), 20);
}

}  // namespace
}  // namespace af
