// Food: dealing blocks over fragments, breaking into pooled blocks with one "Block" message each,
// the resistance table with its haptics and slowdown end, the refusal at zero speed, and templates
// that cannot yield blocks.
#include "ingame/food/Food.h"

#include <algorithm>
#include <numeric>

#include "ingame/character/CharacterModel.h"
#include "ingame/food/CrushEffect.h"
#include "ingame/food/FieldTestSupport.h"
#include "ingame/stack/BaseStack.h"
#include "platform/render/ParticleSystem.h"
#include "util/ZnUtil.h"

namespace af {
namespace {

using field_test::FieldTest;

// These tests follow a food from dealing its blocks over its fragments, through breaking, to the
// blocks and "Block" messages that come out. Init deals the shares, and each break of a remaining
// fragment takes the entry at the end of what is left and throws that many blocks from the pool.
// Breaking with a character model first works out the resistance, which sets the model's speed and
// may refuse the break. Blocks arrive over several frames, so the tests subscribe to the messages
// before breaking and call Settle before counting.
struct ShareCase {
  int32_t blocks;
  int32_t fragments;
  std::vector<int32_t> sortedShares;
};

TEST(FoodShareBlocks, DealsRoundTheFragmentsAndNothingWithoutFragmentsOrBlocks) {
  // Seven blocks over three fragments give two each and one left over, hence 2, 2, 3. Zero or
  // negative blocks still give one zero per fragment, while zero or negative fragments give an
  // empty list.
  const ShareCase cases[] = {
      {7, 3, {2, 2, 3}}, {2, 4, {0, 0, 1, 1}}, {12, 6, {2, 2, 2, 2, 2, 2}},
      {1, 1, {1}},       {0, 3, {0, 0, 0}},    {-5, 2, {0, 0}},
      {5, 0, {}},        {5, -1, {}},
  };
  Random random(7);
  for (const auto& c : cases) {
    std::vector<int32_t> shares = Food::ShareBlocks(c.blocks, c.fragments, random);
    // Which fragments get the extra blocks is random, so the shares are compared in sorted order.
    std::sort(shares.begin(), shares.end());
    EXPECT_EQ(shares, c.sortedShares) << c.blocks << " blocks over " << c.fragments << " fragments";
  }
}

TEST(FoodShareBlocks, LargerSharesFallOnRandomFragments) {
  Random random(11);
  int firstGetsThree = 0;
  // Exactly one of the three shares is 3, so this counts how often it falls on the first fragment;
  // the comparison adds 0 or 1.
  for (int i = 0; i < 300; ++i) firstGetsThree += Food::ShareBlocks(7, 3, random)[0] == 3;
  // Uniform over three places: about 100 of 300, never always the first one.
  EXPECT_GT(firstGetsThree, 60);
  // The standard deviation is about 8, so a margin of 40 on either side leaves room for chance but
  // still catches a biased deal.
  EXPECT_LT(firstGetsThree, 140);
}

TEST_F(FieldTest, ThreeFragmentsAndSevenBlocksYieldSevenBlocksAndSevenMessages) {
  Start();
  Food* food = MakeFood(3);
  food->Init(Content(7, 2.5f));
  ASSERT_EQ(food->FragmentCount(), 3);
  EXPECT_EQ(std::accumulate(food->BlockList().begin(), food->BlockList().end(), 0), 7);
  // Only messages sent after this call are counted, so it has to come before the breaks.
  CountBlockMessages();

  // All three pieces break in the same frame, so their shares are produced side by side.
  for (GameObject* fragment : Fragments(*food)) food->Break(*fragment);
  EXPECT_EQ(food->FragmentCount(), 0);
  // A broken piece is switched off but stays a child of the group, which is why it can still be
  // listed here.
  for (GameObject* fragment : Fragments(*food)) EXPECT_FALSE(fragment->ActiveSelf());
  Settle();

  EXPECT_EQ(BlockMessages(), 7);
  const std::vector<Block*> blocks = ActiveBlocks();
  ASSERT_EQ(blocks.size(), 7u);
  for (Block* b : blocks) {
    EXPECT_FLOAT_EQ(b->CoinRate, 2.5f);
    // Lying on the ground at the block scale, ready to be picked up, in the food's block colour.
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(b->Stack()->TradeType, GlobalAntEnum::TradeType::None);
    ASSERT_TRUE(b->Mesh);
    // This compares pointers: the blocks share the food's material object rather than holding
    // copies of it.
    EXPECT_EQ(b->Mesh->MaterialPtr, food->BlockMaterial());
    EXPECT_EQ(b->Mesh->MaterialPtr->BaseColor, ZnUtil::GetColorFromCode("#E53935"));
    // Thrown out around the broken piece, at most half a unit from it and half again while landing.
    EXPECT_GT(b->GetTransform().Position().z, 5.f - 1.01f);
    EXPECT_LT(b->GetTransform().Position().z, 5.f + 1.01f);
  }

  // Nothing is left to break: a second break of a piece gives nothing more.
  food->Break(*Fragments(*food)[0]);
  Settle();
  EXPECT_EQ(BlockMessages(), 7);
}

TEST_F(FieldTest, EachFragmentThrowsItsOwnShare) {
  Start();
  Food* food = MakeFood(4);
  // Two blocks over four fragments leave two shares of 1 and two of 0, so a wrong order of entries
  // can show up.
  food->Init(Content(2));
  CountBlockMessages();
  // The list is copied before the first break, so the expected values cannot change as pieces go.
  const std::vector<int32_t> shares = food->BlockList();
  // The fragment broken while n remain gives entry n - 1.
  std::vector<GameObject*> pieces = Fragments(*food);
  for (int i = 0; i < 4; ++i) {
    const int before = BlockMessages();
    food->Break(*pieces[static_cast<size_t>(i)]);
    // Waiting after each break keeps the messages of one fragment from being counted for the next.
    Settle();
    // The first break happens with four pieces left and gives entry 3, the last one gives entry 0.
    EXPECT_EQ(BlockMessages() - before, shares[static_cast<size_t>(3 - i)]) << "break " << i;
  }
  EXPECT_EQ(BlockMessages(), 2);
}

TEST_F(FieldTest, OnlyABigFoodPopsAndOnlyWhenItsLastPieceBreaks) {
  Start();
  Food* small = MakeFood(Food::kBigFoodFragments - 1, {-6, 0, 5});
  // One fragment below the limit: even breaking every piece must not cause a pop.
  small->Init(Content(10));
  for (GameObject* fragment : Fragments(*small)) small->Break(*fragment);
  EXPECT_EQ(small->Pops(), 0);

  Food* big = MakeFood(Food::kBigFoodFragments, {6, 0, 5});
  big->Init(Content(10));
  std::vector<GameObject*> pieces = Fragments(*big);
  // Writing i + 1 < size stops one piece early without subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) big->Break(*pieces[i]);
  EXPECT_EQ(big->Pops(), 0) << "a piece is left";
  big->Break(*pieces.back());
  EXPECT_EQ(big->Pops(), 1);
  // The piece is already broken, so this repeat must not count as another last piece.
  big->Break(*pieces.back());
  EXPECT_EQ(big->Pops(), 1) << "once";
  EXPECT_NE(World::Get().Find("FoodPop"), nullptr);
  Settle();
  // 100 frames at 30 a second are about 3.3 seconds.
  for (int i = 0; i < 100; ++i) MainLoop::Get().RunFrame();  // past the burst's seconds
  EXPECT_EQ(World::Get().Find("FoodPop"), nullptr) << "the burst goes once played out";
}

TEST_F(FieldTest, FoodWithoutFragmentPiecesYieldsNothingAndLogsAnError) {
  Start();
  std::vector<std::string> errors;
  // The sink is set before Init, since that is where the error is logged.
  Log::SetSink([&](Log::Level level, std::string_view text) {
    if (level == Log::Level::Error) errors.emplace_back(text);
  });
  Food* food = MakeFood(0);
  CountBlockMessages();
  food->Init(Content(7));
  EXPECT_EQ(food->FragmentCount(), 0);
  EXPECT_TRUE(food->BlockList().empty());
  // One error for the whole food, and the assertion also guards the access to errors[0] below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no active fragment"), std::string::npos) << errors[0];

  // Something tagged as a piece of it (a stray contact) still breaks nothing.
  auto* stray = GameObject::Create("Stray", &food->GetTransform());
  // The object is an active child of the food but was never dealt a share, and the fragment count
  // is already 0.
  food->Break(*stray);
  Settle();
  EXPECT_EQ(BlockMessages(), 0);
  EXPECT_TRUE(ActiveBlocks().empty());
}

TEST_F(FieldTest, BlockCountOfZeroOrLessYieldsNoBlock) {
  Start();
  // A negative count must act like zero and not reach the dealing as a block number.
  for (int32_t count : {0, -3}) {
    Food* food = MakeFood(2);
    food->Init(Content(count));
    CountBlockMessages();
    for (GameObject* fragment : Fragments(*food)) food->Break(*fragment);
    Settle();
    EXPECT_EQ(BlockMessages(), 0) << "BlockCount " << count;
  }
  EXPECT_TRUE(ActiveBlocks().empty());
}

TEST_F(FieldTest, UnknownBlockIdUsesTheFirstBlockKind) {
  Start();
  Food* food = MakeFood(1);
  StageContentEntity c = Content(1);
  // The catalogue holds only the ids 1 and 2, so 99 matches no row.
  c.BlockId = 99;
  food->Init(c);
  EXPECT_EQ(food->BlockKind().Id, 1);
  EXPECT_EQ(food->BlockColor(), ZnUtil::GetColorFromCode("#E53935"));
  c.BlockId = 2;
  Food* green = MakeFood(1);
  green->Init(c);
  EXPECT_EQ(green->BlockColor(), ZnUtil::GetColorFromCode("#43A047"));
  // The pool shares each colour's material under its code.
  EXPECT_EQ(ResourcePool::Instance().LoadMaterial("#43A047"), green->BlockMaterial());
}

// One power value with its expected outcome. With setsSpeed false the model's speed must stay as
// it was, although the returned speed is still the full default.
struct ResistanceCase {
  float power;
  float speedFactor;
  bool setsSpeed;
  VibrateType pulse;
};

TEST_F(FieldTest, ResistanceFollowsThePowerThresholds) {
  Start();
  // Thresholds 10 / 20 / 30 with speed factors 0.5 / 0.7 / 0.9, default speed 5.
  const ResistanceCase cases[] = {
      {0.f, 0.5f, true, VibrateType::Heavy},   {9.9f, 0.5f, true, VibrateType::Heavy},
      {10.f, 0.5f, true, VibrateType::Heavy},  {15.f, 0.6f, true, VibrateType::Heavy},
      {20.f, 0.7f, true, VibrateType::Medium}, {25.f, 0.8f, true, VibrateType::Medium},
      {30.f, 1.f, false, VibrateType::None},   {1e9f, 1.f, false, VibrateType::None},
  };
  // Between two thresholds the factor is interpolated: power 15 lies halfway from 10 to 20, so it
  // is halfway from 0.5 to 0.7, which is 0.6. From 30 on it is 1, not the 0.9 of the third row.
  Food* food = MakeFood(1);
  food->Init(Content(1));
  for (const auto& c : cases) {
    CharacterModel model(nullptr);
    model.SetDefaultSpeed(5.f);
    // 1.25 matches none of the expected speeds, which run from 2.5 to 5, so an untouched value can
    // be recognised.
    model.SetSpeed(1.25f);
    model.SetPower(c.power);
    // The recorded pulses pile up over the cases, so each case looks only at those added after
    // this point.
    const size_t pulsesBefore = Pulses().size();
    const float speed = food->GetPlayerResistance(model);
    EXPECT_NEAR(speed, 5.f * c.speedFactor, 1e-4f) << "power " << c.power;
    EXPECT_NEAR(model.SpeedReactiveProperty.Value(), c.setsSpeed ? speed : 1.25f, 1e-4f)
        << "power " << c.power;
    const std::vector<VibrateType> pulses = Pulses();
    if (c.pulse != VibrateType::None) {
      ASSERT_EQ(pulses.size(), pulsesBefore + 1) << "power " << c.power;
      EXPECT_EQ(pulses.back(), c.pulse) << "power " << c.power;
    } else {
      // At full strength only an occasional Selection pulse.
      for (size_t i = pulsesBefore; i < pulses.size(); ++i) EXPECT_EQ(pulses[i], VibrateType::Selection);
    }
  }
}

TEST_F(FieldTest, SlowdownEndsAfterTheLastContact) {
  Start();
  Food* food = MakeFood(1);
  food->Init(Content(1));
  CharacterModel model(nullptr);
  model.SetDefaultSpeed(5.f);
  model.SetPower(0.f);
  food->GetPlayerResistance(model);
  // Power 0 is below the first threshold, so the speed is 5 x 0.5 = 2.5.
  EXPECT_FLOAT_EQ(model.SpeedReactiveProperty.Value(), 2.5f);
  Frames(5);  // 0.17 s of 0.25: another contact restarts the wait
  food->GetPlayerResistance(model);
  Frames(5);
  // Ten frames, or 0.33 s, have passed since the first contact but only 0.17 s since the second,
  // so the wait was restarted.
  EXPECT_FLOAT_EQ(model.SpeedReactiveProperty.Value(), 2.5f);
  // Now nine frames, or 0.3 s, have passed since the last contact, which is more than the 0.25 s
  // wait.
  Frames(4);
  // Back to the upgrade speed: "default_player_move_speed" at level 0.
  EXPECT_FLOAT_EQ(model.SpeedReactiveProperty.Value(), 5.f);
}

TEST_F(FieldTest, SlowdownEndIsCancelledWithTheFood) {
  Start();
  Food* food = MakeFood(1);
  food->Init(Content(1));
  CharacterModel model(nullptr);
  model.SetDefaultSpeed(5.f);
  food->GetPlayerResistance(model);
  // The pending speed reset belongs to the food, so destroying the food has to drop it.
  World::Get().Destroy(&food->GetGameObject());
  // 20 frames are 0.67 s, well past the 0.25 s after which the speed would have been restored.
  Frames(20);
  EXPECT_FLOAT_EQ(model.SpeedReactiveProperty.Value(), 2.5f);
}

TEST_F(FieldTest, ALeaderBroughtToAStandstillCannotBreak) {
  Start();
  Food* food = MakeFood(2);
  StageContentEntity gate = Content(4);
  gate.AntBreakSpeed1 = 0.f;  // a gate food: weaker than P1 stops the leader
  food->Init(gate);
  CountBlockMessages();
  CharacterModel weak(nullptr);
  weak.SetDefaultSpeed(5.f);
  weak.SetPower(5.f);
  GameObject* piece = Fragments(*food)[0];
  // Power 5 is below the first threshold, so the factor is 0, the speed becomes 0 and the break is
  // refused.
  EXPECT_FALSE(food->Break(*piece, weak));
  EXPECT_TRUE(piece->ActiveSelf());
  EXPECT_FLOAT_EQ(weak.SpeedReactiveProperty.Value(), 0.f);

  CharacterModel strong(nullptr);
  strong.SetDefaultSpeed(5.f);
  // Power 12 lies a fifth of the way from 10 to 20, so the factor is 0.14 and the speed 0.7: slow,
  // but enough to break.
  strong.SetPower(12.f);
  EXPECT_TRUE(food->Break(*piece, strong));
  EXPECT_FALSE(piece->ActiveSelf());

  // With the tutorial's switch a standstill breaks anyway.
  Food::BreakableFragmentWhenZeroSpeedHook = [] { return true; };
  GameObject* second = Fragments(*food)[1];
  EXPECT_TRUE(food->Break(*second, weak));
  EXPECT_FALSE(second->ActiveSelf());
  Settle();
  // Both pieces gave their two blocks, so the refused attempt used up no share.
  EXPECT_EQ(BlockMessages(), 4);
}

TEST_F(FieldTest, CrushEffectShowsInTheBlockColourAndGoesBackToThePool) {
  Start();
  Food* food = MakeFood(1);
  StageContentEntity c = Content(3);
  c.EffectRate = 1.f;  // every block shows one
  food->Init(c);
  food->Break(*Fragments(*food)[0]);
  Frames(5);
  // Effects back in the pool are inactive and are not found by this search, so it lists just the
  // ones playing.
  std::vector<CrushEffect*> effects = World::Get().FindObjectsOfType<CrushEffect>();
  ASSERT_EQ(effects.size(), 3u);
  for (CrushEffect* e : effects) {
    // Both particle systems are read below, so the prefab must have them connected.
    ASSERT_TRUE(e->_particle1 && e->_particle2);
    EXPECT_EQ(e->_particle1->Settings.StartColor, food->BlockColor());
    EXPECT_EQ(e->_particle2->Settings.StartColor, food->BlockColor());
    EXPECT_GT(e->_particle1->ParticleCount() + e->_particle2->ParticleCount(), 0);
  }
  // With the five frames above this makes 36, or 1.2 seconds, by which time the effects have
  // ended.
  Frames(31);
  EXPECT_TRUE(World::Get().FindObjectsOfType<CrushEffect>().empty());
  // The three objects still exist in the pool, and the next line shows that they are free to be
  // used again.
  EXPECT_EQ(ResourcePool::Instance().Count(ResourcePool::ObjectType::CrushEffect), 3);
  EXPECT_EQ(ResourcePool::Instance().InUseCount(ResourcePool::ObjectType::CrushEffect), 0);
}

}  // namespace
}  // namespace af
