// Analytics: every event name format, the once-per-stage guards, the A/B environment dimension and
// the fixed wait for the SDK's remote configuration.
#include "outside/AnalyticsService.h"

#include <gtest/gtest.h>

#include "data/ZnDataManagerModel.h"
#include "outside/OutsideTestSupport.h"
#include "platform/core/RoutineScheduler.h"

namespace af::test {
namespace {

// Drives the analytics service with recording SDKs and a real data model, then compares the
// recorded events, dimensions and model fields with exact expectations. The service is built on
// the first Service() call, so a test can set model fields, SDK flags or the retry order before or
// after that. Recorded events pile up over a test, so an expectation lists the whole sequence so
// far unless the test clears it. The wait tests start the service's routine on the default
// scheduler and move game time on by running frames.
class AnalyticsServiceTest : public OutsideTest {
 protected:
  void SetUp() override {
    OutsideTest::SetUp();
    model_.PlayerEntity.SetValue(PlayerEntity{});
    model_.PlayerAnalyticsEntity.SetValue(PlayerAnalyticsEntity{});
  }
  // Later calls return the same instance, so what one call leaves in the service is seen by the
  // next. After service_.reset() the next call builds a new instance on the same SDKs and model.
  // The first link reads retryOrder_ through this when it is called, so a test may change the
  // value at a later time.
  AnalyticsService& Service() {
    if (!service_) {
      service_ = std::make_unique<AnalyticsService>(
          sdk_, attribution_, model_,
          AnalyticsService::Links{[this] { return retryOrder_; }, [] { return std::string("KEY123"); }});
    }
    return *service_;
  }

  RecordingAnalyticsSdk sdk_;
  RecordingAttributionSdk attribution_;
  ZnDataManagerModel model_;
  int32_t retryOrder_ = 0;
  // Declared last so that it is destroyed first, while the SDKs and the model handed to its
  // constructor still exist.
  std::unique_ptr<AnalyticsService> service_;
};

// One row of the format table. The expected list is compared in full and in order, so a surplus
// event fails the row as much as a missing one.
struct FormatCase {
  const char* name;
  // A plain function pointer takes only lambdas without captures, so a row reaches the service and
  // the model through these two parameters alone.
  void (*send)(AnalyticsService&, ZnDataManagerModel&);
  std::vector<std::string> expected;
};

// Four digits are a minimum width: 5 becomes 0005, while 12345 is neither cut nor padded. The
// progress value in "ProgressRate_0002:30" stays plain, yet the clear variant pads it as well.
const FormatCase kFormatCases[] = {
    {"named event passes unchanged",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendEvent("LaunchApp"); },
     {"LaunchApp"}},
    {"start pads to four digits",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendStartStage(5); },
     {"Start:0005"}},
    {"start keeps five digits whole",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendStartStage(12345); },
     {"Start:12345"}},
    {"clear pads", [](AnalyticsService& s, ZnDataManagerModel&) { s.SendClearStage(12); }, {"Clear:0012"}},
    {"progress: padded order, plain progress",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendProgressEvent(2, 30); },
     {"ProgressRate_0002:30"}},
    {"clear progress pads both",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendClearProgressEvent(2, 100); },
     {"ProgressRate_Clear_0002:0100"}},
    {"interstitial with the stage order",
     [](AnalyticsService& s, ZnDataManagerModel& m) {
       // The advert call takes no stage order; the service reads it from the player record, so it
       // must be stored before the send.
       m.PlayerEntity.Value().PlayerStageOrderId = 3;
       s.SendShowAds(AdsType::Interstitial);
     },
     {"Ads:Interstitial", "Interstitial:0003"}},
    {"rewarded video with the stage order",
     [](AnalyticsService& s, ZnDataManagerModel& m) {
       m.PlayerEntity.Value().PlayerStageOrderId = 41;
       s.SendShowAds(AdsType::Reward);
     },
     {"Ads:Reward", "Reward:0041"}},
    {"reward type",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendRewardType(RewardType::TreasureKey); },
     {"Reward:TreasureKey"}},
    {"rewarded upgrade after the shop tutorial",
     [](AnalyticsService& s, ZnDataManagerModel& m) {
       // With the flag already on, no TutorialShop event comes first. The final argument, true,
       // adds the "Reward:" event ahead of the level event.
       m.PlayerEntity.Value().IsTutorialShop = true;
       s.SendUpgradeType(GlobalAntEnum::UpgradeType::PlayerSpeed, 12, true);
     },
     {"Reward:Upgrade_PlayerSpeed", "Upgrade_PlayerSpeed:0012"}},
    {"first upgrade also reports the shop tutorial",
     [](AnalyticsService& s, ZnDataManagerModel&) {
       // The record is fresh here, so the shop tutorial is still unreported and its event comes
       // first. The false argument leaves out the "Reward:" event.
       s.SendUpgradeType(GlobalAntEnum::UpgradeType::AntNumber, 2, false);
     },
     {"TutorialShop", "Upgrade_AntNumber:0002"}},
    {"previous stage",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendPrevStageEvent(); },
     {"Reward:PrevStage"}},
    {"reward item release",
     [](AnalyticsService& s, ZnDataManagerModel&) {
       // The two enum names are joined by an underscore, and the result is used twice: after
       // "Reward:" and as the prefix of the padded number.
       s.SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType::UI, GlobalAntEnum::RewardType::Magnet,
                                    5);
     },
     {"Reward:UI_Magnet", "UI_Magnet:0005"}},
    {"reward item drop",
     [](AnalyticsService& s, ZnDataManagerModel&) {
       s.SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType::Drop,
                                    GlobalAntEnum::RewardType::InfinityPower, 120);
     },
     {"Reward:Drop_InfinityPower", "Drop_InfinityPower:0120"}},
    {"diamond use",
     [](AnalyticsService& s, ZnDataManagerModel&) {
       s.SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType::Trolley);
     },
     {"Diamond:Trolley"}},
    {"trolley release",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendReleaseTrolleyEvent(7); },
     {"Reward:Trolley", "Trolley:0007"}},
    {"debug menu",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendShowMaxDebugMenuEvent(); },
     {"ShowMaxDebugMenu"}},
    {"exchange tutorial",
     [](AnalyticsService& s, ZnDataManagerModel&) { s.SendTutorialExchangeEvent(); },
     {"TutorialExchange"}},
};

TEST_F(AnalyticsServiceTest, EveryEventHasItsFixedFormat) {
  for (const auto& c : kFormatCases) {
    SCOPED_TRACE(c.name);
    sdk_.events.clear();
    // All rows share one service and model, so each row needs fresh records. Without them, the
    // IsTutorialShop flag set by the rewarded upgrade row would suppress the TutorialShop event
    // that the next row expects.
    model_.PlayerEntity.SetValue(PlayerEntity{});
    model_.PlayerAnalyticsEntity.SetValue(PlayerAnalyticsEntity{});
    c.send(Service(), model_);
    EXPECT_EQ(sdk_.events, c.expected);
  }
}

TEST_F(AnalyticsServiceTest, StartAndClearAreSentOncePerStageOrder) {
  Service().SendStartStage(5);
  Service().SendStartStage(5);
  // Order 3 lies below the stored 5 and is not the retry order, which is 0 here, so it is dropped
  // just like the repeated 5.
  Service().SendStartStage(3);
  EXPECT_EQ(sdk_.events, (std::vector<std::string>{"Start:0005"}));
  EXPECT_EQ(model_.PlayerAnalyticsEntity.Peek().LastSendStartOrderId, 5);

  // Starting from a stored 12, the equal 12 and the lower 11 are dropped; 13 is sent and becomes
  // the new stored order.
  model_.PlayerAnalyticsEntity.Value().LastSendClearOrderId = 12;
  Service().SendClearStage(12);
  Service().SendClearStage(11);
  Service().SendClearStage(13);
  EXPECT_EQ(sdk_.events, (std::vector<std::string>{"Start:0005", "Clear:0013"}));
  EXPECT_EQ(model_.PlayerAnalyticsEntity.Peek().LastSendClearOrderId, 13);
}

TEST_F(AnalyticsServiceTest, AReplayedStageIsReportedAsARestartOfTheRetriedOrder) {
  // A stored order of 9 would hold back an ordinary start of stage 4. Because the retry link
  // answers 4 as well, the event goes out as a restart.
  model_.PlayerAnalyticsEntity.Value().LastSendStartOrderId = 9;
  retryOrder_ = 4;
  Service().SendStartStage(4);
  EXPECT_EQ(sdk_.events, (std::vector<std::string>{"Restart:0004"}));
}

TEST_F(AnalyticsServiceTest, TutorialEventsAreSentOnlyWhileTheirFlagIsOff) {
  Service().SendTutorialExchangeEvent();
  // The first call turned the flag on, so this one sends nothing.
  Service().SendTutorialExchangeEvent();
  EXPECT_TRUE(model_.PlayerEntity.Peek().IsTutorialExchange);
  model_.PlayerEntity.Value().IsTutorialShop = true;
  Service().SendTutorialShopEvent();
  EXPECT_EQ(sdk_.events, (std::vector<std::string>{"TutorialExchange"}));
}

TEST_F(AnalyticsServiceTest, AppStartsAreCounted) {
  model_.PlayerAnalyticsEntity.Value().AppStartCount = 4;
  Service().IncreaseAppStartCount();
  EXPECT_EQ(model_.PlayerAnalyticsEntity.Peek().AppStartCount, 5);
}

TEST_F(AnalyticsServiceTest, AttributionClearEventUsesThePlainOrderAndTheBuildKey) {
  Service().SendTenjinClearEvent(25);
  ASSERT_EQ(attribution_.events.size(), 1u);
  // The key is what the second link returns, and the order is written without padding, unlike in
  // the design events.
  EXPECT_EQ(attribution_.events[0], (std::pair<std::string, std::string>{"KEY123", "Stage_Clear_25"}));
  EXPECT_TRUE(sdk_.events.empty());
}

TEST_F(AnalyticsServiceTest, ControlVariantsAddCtrlToTheSecondDimensionOnly) {
  struct Case {
    const char* variant;
    const char* expected;
  };
  // Only the lower-case "ctrl" at the start of the variant counts: "ctrl_b" turns "prd" into
  // "prdCtrl", while "control", "CTRL" and an empty variant leave it alone.
  for (const Case& c :
       {Case{"ctrl_b", "prdCtrl"}, Case{"control", "prd"}, Case{"CTRL", "prd"}, Case{"", "prd"}}) {
    SCOPED_TRACE(c.variant);
    sdk_.variantId = c.variant;
    // The recorder appends each value, so both lists are emptied to let the row compare against
    // exactly one entry.
    sdk_.dimension01.clear();
    sdk_.dimension02.clear();
    Service().SetMasterEnvCustomDimension01("prd");
    Service().SetMasterEnvCustomDimension02("prd");
    EXPECT_EQ(sdk_.dimension01, std::vector<std::string>{"prd"});
    EXPECT_EQ(sdk_.dimension02, std::vector<std::string>{c.expected});
  }
}

TEST_F(AnalyticsServiceTest, RemoteConfigValuesFallBackToTheDefaultWhileTheSdkIsNotReady) {
  sdk_.values = {{"masterEnv", "testA"}};
  // The SDK already holds "testA", but until it reports ready the caller's default is returned.
  EXPECT_EQ(Service().GetRemoteConfigValue("masterEnv", "prd"), "prd");
  sdk_.ready = true;
  EXPECT_EQ(Service().GetRemoteConfigValue("masterEnv", "prd"), "testA");
  EXPECT_EQ(Service().GetRemoteConfigValue("absent", "fallback"), "fallback");
}

TEST_F(AnalyticsServiceTest, TheRemoteConfigWaitLastsTwoSecondsAndASecondWaitPassesAtOnce) {
  auto first = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
  // At 30 frames a second this is 57 frames, just short of the 60 that make two seconds; the 6
  // frames run next bring the total to 63.
  RunSeconds(1.9);
  EXPECT_FALSE(first.IsDone());
  RunSeconds(0.2);
  EXPECT_TRUE(first.IsDone());
  EXPECT_TRUE(Service().IsLoadRemoteConfig());

  // No frame runs between this start and the check, so the finished wait must be remembered by the
  // service.
  auto second = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
  EXPECT_TRUE(second.IsDone());
}

TEST_F(AnalyticsServiceTest, TheRemoteConfigWaitEndsAsSoonAsTheSdkIsReady) {
  // Ready before the wait starts: the wait passes at once.
  sdk_.ready = true;
  auto atOnce = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
  EXPECT_TRUE(atOnce.IsDone());
  EXPECT_TRUE(Service().IsLoadRemoteConfig());
}

TEST_F(AnalyticsServiceTest, AnSdkReadyDuringTheWaitEndsItThenAndItsTimerWithIt) {
  auto wait = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
  RunSeconds(0.5);
  EXPECT_FALSE(wait.IsDone());
  sdk_.ready = true;
  // One frame is enough, because the running wait notices the ready SDK without waiting for its
  // time-out.
  Frames(1);
  EXPECT_TRUE(wait.IsDone());
  // The time-out is cancelled: an SDK that loses its answer later does not matter, the wait is over.
  sdk_.ready = false;
  // Together with the half second already run, this goes past the moment when the two-second
  // time-out would have been due.
  RunSeconds(2);
  EXPECT_TRUE(Service().IsLoadRemoteConfig());
  auto second = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
  EXPECT_TRUE(second.IsDone());
}

TEST_F(AnalyticsServiceTest, AReplacedServiceWaitsItsTwoSecondsAgain) {
  {
    auto wait = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
    RunSeconds(1);
    // The routine is stopped before the service is destroyed, so that no wait begun on the old
    // instance is left running after it.
    RoutineScheduler::Default().Stop(wait);
    service_.reset();
  }
  // The old instance's timer must die with it rather than fire into freed memory.
  RunSeconds(1.5);
  // Service() builds a new instance here. The 1 s and 1.5 s already run add up to more than two
  // seconds, yet the flag is off and the full wait starts over.
  auto wait = RoutineScheduler::Default().Start(Service().RemoteConfigsReady());
  EXPECT_FALSE(Service().IsLoadRemoteConfig());
  RunSeconds(1.9);
  EXPECT_FALSE(wait.IsDone());
  RunSeconds(0.2);
  EXPECT_TRUE(wait.IsDone());
}

TEST_F(AnalyticsServiceTest, InitStartsTheSdk) {
  Service().InitAnalyticsSDK();
  EXPECT_EQ(sdk_.starts, 1);
}

}  // namespace
}  // namespace af::test
