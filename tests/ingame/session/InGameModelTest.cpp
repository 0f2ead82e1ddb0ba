// The session model: progress thresholds from the stage's total, the starting count of a resumed
// stage, one saved tenth and one reward flag per count change, and the interstitial countdown.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ingame/session/InGameModel.h"

namespace af {
namespace {

// Builds small stages, feeds block counts into InGameModel and checks the thresholds, flags,
// stored tenths and timer that follow. StageOf and SetupOf make the input, and the plain tests
// look at a model without a subscription. BoundModel adds the loop of a running session: AddBlock
// changes BlockCount, the subscription hands the new count to SetProgress, and the Recorder keeps
// what the model sends through its links.
StageConfiguration StageOf(std::vector<int32_t> blockCounts, float rate1 = 0.4f, float rate2 = 0.7f,
                           float rate3 = 0.9f, float adsInterval = 90.f) {
  StageOrderEntity order{};
  order.Id = 3;
  order.StageId = 3;
  order.ProgressRate1 = rate1;
  order.ProgressRate2 = rate2;
  order.ProgressRate3 = rate3;
  order.InGameAdsInterval = adsInterval;
  StageEntity stage{};
  stage.Id = 3;
  std::vector<StageContentEntity> contents;
  for (int32_t n : blockCounts) {
    StageContentEntity c{};
    c.StageId = 3;
    c.BlockCount = n;
    contents.push_back(c);
  }
  return StageConfiguration(order, stage, std::move(contents), std::nullopt);
}

// The lambdas hold this, so a Recorder has to stay in place and outlive the model that got its
// links.
struct Recorder {
  std::vector<int32_t> stored;
  std::vector<std::pair<int32_t, int32_t>> events;
  InGameModel::Links Links() {
    return {[this](int32_t p) { stored.push_back(p); },
            [this](int32_t id, int32_t pct) { events.emplace_back(id, pct); }};
  }
};

// savedTenths counts tenths of the stage, so 3 means 30 %. The order id matches the 3 in StageOf.
// A retry of 0 is a normal run; the replay test passes 2.
InGameModel::Setup SetupOf(StageConfiguration config, int32_t savedTenths = 0, int32_t retry = 0) {
  InGameModel::Setup s;
  s.StageConfig = std::move(config);
  s.PlayerStageOrderId = 3;
  s.PlayerStageProgress = savedTenths;
  s.RetryStageOrder = retry;
  s.NextStageButtonShowProgress = 0.5f;
  s.NextStageButtonEmphasisProgress = 0.9f;
  return s;
}

// Each threshold is the total times its tenths, cut to a whole number: of 95 blocks the third is
// trunc(28.5) = 28. Of 7 blocks the first is trunc(0.7) = 0 and the third and fourth are both 2,
// so thresholds can be 0 and can repeat.
TEST(InGameModel, TenthThresholdsFollowTheTotalInSinglePrecision) {
  struct Case {
    std::vector<int32_t> foods;
    std::array<int32_t, 10> tenths;
  };
  const std::vector<Case> cases = {
      {{40, 30, 25}, {9, 19, 28, 38, 47, 57, 66, 76, 85, 95}},
      {{7}, {0, 1, 2, 2, 3, 4, 4, 5, 6, 7}},
      {{12, 12, 14, 14, 12, 20, 36}, {12, 24, 36, 48, 60, 72, 84, 96, 108, 120}},
  };
  for (const auto& c : cases) {
    InGameModel model(SetupOf(StageOf(c.foods)), {});
    EXPECT_EQ(model.ProgressBlockCountList(), c.tenths) << "total " << model.TotalBlockCount;
  }
}

// The -5 counts as 0; a plain sum would give 5 and lower the thresholds.
TEST(InGameModel, ANegativeBlockCountAddsNothingToTheTotal) {
  InGameModel model(SetupOf(StageOf({10, -5, 0})), {});
  EXPECT_EQ(model.TotalBlockCount, 10);
}

TEST(InGameModel, ResumingStartsAtTheSavedTenthWithItsFlagsRaisedSilently) {
  InGameModel model(SetupOf(StageOf({40, 30, 25}), 3), {});
  EXPECT_EQ(model.NowProgress, 3);
  // The count is rebuilt as the threshold of the saved tenth, so blocks crushed past 28 before
  // leaving are not restored.
  EXPECT_EQ(model.BlockCount.Value(), 28);
  EXPECT_EQ(model.ProgressBlockCount(1), 38);  // trunc(0.4 * 95)
  EXPECT_FALSE(model.IsClearProgress1.Value());

  InGameModel past(SetupOf(StageOf({40, 30, 25}), 8), {});
  EXPECT_EQ(past.BlockCount.Value(), 76);
  // 76 is past 38 and 66 but short of trunc(0.9 * 95) = 85. The constructor raises both flags
  // together, without the limit of one per count change that SetProgress keeps.
  EXPECT_TRUE(past.IsClearProgress1.Value());
  EXPECT_TRUE(past.IsClearProgress2.Value());  // trunc(0.7 * 95) = 66
  EXPECT_FALSE(past.IsClearProgress3.Value());
  // The button counts look at this session's blocks only: none yet.
  EXPECT_FALSE(past.IsShowNextStageButtonProgress.Value());
}

// The clamp comes before the threshold lookup: there are ten thresholds, so 14 or -2 would index
// outside them.
TEST(InGameModel, ASavedProgressOutOfRangeIsClamped) {
  InGameModel over(SetupOf(StageOf({40, 30, 25}), 14), {});
  EXPECT_EQ(over.NowProgress, 10);
  EXPECT_EQ(over.BlockCount.Value(), 95);
  InGameModel under(SetupOf(StageOf({40, 30, 25}), -2), {});
  EXPECT_EQ(under.NowProgress, 0);
  EXPECT_EQ(under.BlockCount.Value(), 0);
}

// What the session binds: every count change runs SetProgress.
class BoundModel : public ::testing::Test {
 protected:
  void Make(InGameModel::Setup setup) {
    model_ = std::make_unique<InGameModel>(std::move(setup), rec_.Links());
    // Subscribing delivers the current count at once, so SetProgress has already run when Make
    // returns; the tiny-stage test depends on it.
    sub_ = model_->BlockCount.Subscribe([this](const int32_t& c) { model_->SetProgress(c); });
  }
  void Blocks(int n) {
    for (int i = 0; i < n; ++i) model_->AddBlock();
  }
  // Members are destroyed in reverse order: the subscription first, then the model, and last the
  // recorder its links point to.
  Recorder rec_;
  std::unique_ptr<InGameModel> model_;
  Disposable sub_;
};

TEST_F(BoundModel, EachTenthIsStoredAndReportedOnceAsTheCountPassesIt) {
  Make(SetupOf(StageOf({40, 30, 25})));
  Blocks(95);
  EXPECT_EQ(rec_.stored, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_EQ(rec_.events.size(), 10u);
  // An event carries the id and the tenth as a percentage, so tenth 1 is reported as 10.
  EXPECT_EQ(rec_.events.front(), std::make_pair(3, 10));
  EXPECT_EQ(rec_.events.back(), std::make_pair(3, 100));
  EXPECT_EQ(model_->BlockCountDefault(), 95);
}

TEST_F(BoundModel, AResumedFinishedStageNeverCountsPastItsTotal) {
  Make(SetupOf(StageOf({40, 30, 25}), 10));
  ASSERT_EQ(model_->BlockCount.Value(), 95);
  // Without a cap the count would go from 95 to 190. BlockCountDefault starts at 0 even on a
  // resumed stage, so it reaches 95 on its own.
  Blocks(95);  // its foods, back in full, crushed again
  EXPECT_EQ(model_->BlockCount.Value(), 95);
  EXPECT_EQ(model_->NowProgress, 10);
  EXPECT_TRUE(rec_.stored.empty());
  EXPECT_TRUE(rec_.events.empty());
  // This session's own blocks still bring the next-stage button.
  EXPECT_EQ(model_->BlockCountDefault(), 95);
  EXPECT_TRUE(model_->IsShowNextStageButtonProgress.Value());
}

TEST_F(BoundModel, TheFirstCountOfATinyStageGainsATenthAtOnce) {
  Make(SetupOf(StageOf({7})));
  EXPECT_EQ(rec_.stored, std::vector<int32_t>{1}) << "the threshold of the first tenth is 0";
  // Count 1 meets the second threshold, trunc(1.4) = 1. Each count change gains one tenth at most.
  Blocks(1);
  EXPECT_EQ(rec_.stored, (std::vector<int32_t>{1, 2}));
}

TEST_F(BoundModel, AReplayNeverStoresProgress) {
  Make(SetupOf(StageOf({40, 30, 25}), 5, /*retry=*/2));
  // The saved 5 would resume at 47 in a normal run; a replay ignores it.
  EXPECT_EQ(model_->BlockCount.Value(), 0);
  Blocks(95);
  EXPECT_TRUE(rec_.stored.empty());
  EXPECT_TRUE(model_->IsClearProgress3.Value()) << "rewards are still earned on a replay";
}

// Both 0.5 rates give a threshold of 5, and a count change raises one flag, so the second waits
// for block 6. The third needs 10.
TEST_F(BoundModel, RewardFlagsAtTheSameCountRiseOnConsecutiveBlocks) {
  Make(SetupOf(StageOf({10}, 0.5f, 0.5f, 1.f)));
  Blocks(5);
  EXPECT_TRUE(model_->IsClearProgress1.Value());
  EXPECT_FALSE(model_->IsClearProgress2.Value());
  Blocks(1);
  EXPECT_TRUE(model_->IsClearProgress2.Value());
  EXPECT_FALSE(model_->IsClearProgress3.Value());
}

// The shares 0.5 and 0.9 of 100 blocks put the two steps at exactly 50 and 90.
TEST_F(BoundModel, TheNextStageButtonFlagsFollowThisSessionsBlocks) {
  Make(SetupOf(StageOf({100})));
  Blocks(49);
  EXPECT_FALSE(model_->IsShowNextStageButtonProgress.Value());
  Blocks(1);
  EXPECT_TRUE(model_->IsShowNextStageButtonProgress.Value());
  EXPECT_FALSE(model_->IsEmphasizeNextStageButtonProgress.Value());
  Blocks(40);
  EXPECT_TRUE(model_->IsEmphasizeNextStageButtonProgress.Value());
}

// A share of 0 is already reached with no blocks, so the constructor raises the flag; the other
// share stays 0.9 and waits.
TEST(InGameModel, AnAbsentButtonKeywordRaisesItsFlagFromTheStart) {
  auto setup = SetupOf(StageOf({100}));
  setup.NextStageButtonShowProgress = 0;
  InGameModel model(std::move(setup), {});
  EXPECT_TRUE(model.IsShowNextStageButtonProgress.Value());
  EXPECT_FALSE(model.IsEmphasizeNextStageButtonProgress.Value());
}

TEST(InGameModel, InterstitialCountdownArming) {
  struct Case {
    float time, base, delay, expected;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {30, 90, 0, 30, true},   // an explicit time wins over the stage's interval
      {0, 90, 0, 90, true},    // 0 arms the interval
      {0, 90, 10, 100, true},  // plus a delay
      {0, 0, 0, 0, false},     // no interval: the countdown stays off instead of firing every frame
      {0, -5, 0, -5, false},  {12, 0, 0, 12, true},  // an explicit time still counts down once
  };
  for (const auto& c : cases) {
    InGameModel model(SetupOf(StageOf({10})), {});
    // A time of 0 falls back to the interval, and the delay is added after that: 90 + 10 = 100.
    // Only a positive value enables the countdown, so -5 is stored but stays off.
    model.ArmInterstitialTimer(c.time, c.base);
    model.DelayInterstitialTimer(c.delay);
    EXPECT_FLOAT_EQ(model.InterstitialTimer, c.expected) << c.time << " / " << c.base;
    EXPECT_EQ(model.EnableInterstitialTimer, c.enabled) << c.time << " / " << c.base;
  }
}

TEST(InGameModel, TheCountdownRunsOutOnlyWhileEnabled) {
  InGameModel model(SetupOf(StageOf({10})), {});
  EXPECT_FALSE(model.TickInterstitialTimer(100.f)) << "disabled until armed";
  model.ArmInterstitialTimer(1.f, 0.f);
  EXPECT_FALSE(model.TickInterstitialTimer(0.6f));
  // The first tick leaves 0.4 s and this one goes below zero, which reports the end.
  EXPECT_TRUE(model.TickInterstitialTimer(0.6f));
  model.ArmInterstitialTimer(0.f, 0.f);
  EXPECT_FALSE(model.TickInterstitialTimer(100.f));
}

}  // namespace
}  // namespace af
