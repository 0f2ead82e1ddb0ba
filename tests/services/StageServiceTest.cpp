// The stage service: which records make up a stage (with the random stage past the last designed one,
// which must leave the master list as it was), the four reward-item flags, and the two once-per-second
// countdowns, which outlive scene reloads and never call into an object of an unloaded scene.
#include "services/StageService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ZnDataManagerModel.h"
#include "platform/core/Component.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/core/Random.h"
#include "platform/core/TimerManager.h"

namespace af {
namespace {

StageOrderEntity Order(int32_t id, int32_t stageId) {
  StageOrderEntity e{};
  e.Id = id;
  e.StageId = stageId;
  e.InGameAdsInterval = 100.f + static_cast<float>(id);
  return e;
}
StageEntity Stage(int32_t id, int32_t fieldId) {
  StageEntity e{};
  e.Id = id;
  e.FieldId = fieldId;
  e.BgId = 10 * id;
  return e;
}
StageContentEntity Content(int32_t id, int32_t stageId, int32_t blocks) {
  StageContentEntity e{};
  e.Id = id;
  e.StageId = stageId;
  e.FoodId = 1000 + id;
  e.BlockCount = blocks;
  return e;
}
FieldEntity Field(int32_t id) {
  FieldEntity e{};
  e.Id = id;
  e.Name = "Field" + std::to_string(id);
  return e;
}
std::vector<int32_t> ContentIds(const StageConfiguration& c) {
  std::vector<int32_t> ids;
  for (const auto& content : c.StageContentList()) ids.push_back(content.Id);
  return ids;
}

class StageConfigurationTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Random::InitState(7);
    model_.StageOrderList = {Order(1, 1), Order(2, 2), Order(3, 9), Order(4, 3)};
    // Two rows answer to stage 2: the first one counts.
    model_.StageList = {Stage(1, 1), Stage(2, 2), Stage(2, 1), Stage(3, 77)};
    model_.StageContentList = {Content(1, 1, 5),  Content(2, 2, 40), Content(3, 1, 7),
                               Content(4, 2, 55), Content(5, 3, 1),  Content(6, 1, 9)};
    model_.FieldList = {Field(1), Field(2), Field(2)};
  }

  ZnDataManagerModel model_;
};

TEST_F(StageConfigurationTest, ResolvesOrderStageContentsAndFieldByFirstMatch) {
  StageService service(model_);
  struct Case {
    int32_t orderId;
    int32_t stageId;
    int32_t stageFieldId;
    std::vector<int32_t> contents;
    bool hasField;
  };
  const Case cases[] = {
      {1, 1, 1, {1, 3, 6}, true},
      {2, 2, 2, {2, 4}, true},
      // Stage 9 does not exist: stage 1 and its foods.
      {3, 1, 1, {1, 3, 6}, true},
      // Field 77 does not exist: no field.
      {4, 3, 77, {5}, false},
  };
  for (const auto& c : cases) {
    const StageConfiguration config = service.GetStageConfiguration(c.orderId);
    EXPECT_EQ(config.StageOrder().Id, c.orderId);
    EXPECT_EQ(config.StageOrder().InGameAdsInterval, 100.f + static_cast<float>(c.orderId));
    EXPECT_EQ(config.Stage().Id, c.stageId) << "order " << c.orderId;
    EXPECT_EQ(config.Stage().FieldId, c.stageFieldId) << "order " << c.orderId;
    EXPECT_EQ(ContentIds(config), c.contents) << "order " << c.orderId;
    ASSERT_EQ(config.Field().has_value(), c.hasField) << "order " << c.orderId;
    if (c.hasField) {
      EXPECT_EQ(config.Field()->Id, c.stageFieldId);
    }
  }
}

TEST_F(StageConfigurationTest, TheConfigurationHoldsItsOwnCopies) {
  StageService service(model_);
  const StageConfiguration config = service.GetStageConfiguration(2);
  // A reboot refills the lists; a session still holding its configuration must not see that.
  model_.StageOrderList.clear();
  model_.StageList.clear();
  model_.StageContentList.clear();
  model_.FieldList.clear();
  EXPECT_EQ(config.StageOrder().StageId, 2);
  EXPECT_EQ(config.Stage().Id, 2);
  EXPECT_EQ(ContentIds(config), (std::vector<int32_t>{2, 4}));
  ASSERT_TRUE(config.Field());
  EXPECT_EQ(config.Field()->Name.value(), "Field2");
}

class RandomStageTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Random::InitState(11);
    for (int32_t id = 1; id <= 30; ++id) {
      model_.StageOrderList.push_back(Order(id, id));
      model_.StageList.push_back(Stage(id, id));
      model_.StageContentList.push_back(Content(id, id, id));
    }
  }
  std::vector<int32_t> OrderIds() const {
    std::vector<int32_t> ids;
    for (const auto& o : model_.StageOrderList) ids.push_back(o.Id);
    return ids;
  }

  ZnDataManagerModel model_;
};

TEST_F(RandomStageTest, AnUnknownIdPlaysOneOrderForTheRunAndLeavesTheMasterListAlone) {
  const std::vector<int32_t> idsBefore = OrderIds();
  StageService service(model_);

  const StageConfiguration first = service.GetStageConfiguration(31);
  const int32_t drawnStage = first.StageOrder().StageId;
  ASSERT_GE(drawnStage, 1);
  ASSERT_LE(drawnStage, 30);
  // The order carries the id that was asked for, so a stage change counts on from 31.
  EXPECT_EQ(first.StageOrder().Id, 31);
  EXPECT_EQ(first.StageOrder().InGameAdsInterval, 100.f + static_cast<float>(drawnStage));
  EXPECT_EQ(first.Stage().Id, drawnStage);
  EXPECT_EQ(ContentIds(first), std::vector<int32_t>{drawnStage});

  // Leaving and coming back to 31 plays the same stage, many times over.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(service.GetStageConfiguration(31).StageOrder().StageId, drawnStage);

  // The drawn record keeps its own id: replaying that stage order finds it, and the list is unchanged.
  EXPECT_EQ(OrderIds(), idsBefore);
  const StageConfiguration own = service.GetStageConfiguration(drawnStage);
  EXPECT_EQ(own.StageOrder().Id, drawnStage);
  EXPECT_EQ(own.Stage().Id, drawnStage);
}

TEST_F(RandomStageTest, DrawsSpreadOverTheWholeListAndANewServiceDrawsAfresh) {
  StageService service(model_);
  std::set<int32_t> drawn;
  for (int32_t id = 31; id < 331; ++id) drawn.insert(service.GetStageConfiguration(id).StageOrder().StageId);
  // 300 uniform draws over 30 orders miss one with a chance of about 30 * e^-10.
  EXPECT_EQ(drawn.size(), 30u);

  // A reboot makes a new service; the memory of the draws goes with the old one.
  std::set<int32_t> afterReboot;
  for (int i = 0; i < 40; ++i) {
    StageService fresh(model_);
    afterReboot.insert(fresh.GetStageConfiguration(31).StageOrder().StageId);
  }
  EXPECT_GT(afterReboot.size(), 1u);
}

TEST_F(RandomStageTest, AnEmptyStageOrderListGivesAnEmptyOrderOnStageOneAndLogs) {
  model_.StageOrderList.clear();
  StageService service(model_);
  const StageConfiguration config = service.GetStageConfiguration(5);
  EXPECT_EQ(config.StageOrder().Id, 5);
  EXPECT_EQ(config.Stage().Id, 1);
  EXPECT_EQ(ContentIds(config), std::vector<int32_t>{1});
  EXPECT_TRUE(Logged("stage-order list is empty"));

  model_.StageList.clear();
  const StageConfiguration bare = service.GetStageConfiguration(5);
  EXPECT_EQ(bare.Stage().Id, 0);
  EXPECT_TRUE(bare.StageContentList().empty());
  EXPECT_FALSE(bare.Field());
}

TEST(StageServiceState, StartsClearAndResetRetryStageClearsTheReplay) {
  ZnDataManagerModel model;
  StageService service(model);
  EXPECT_EQ(service.RetryStageOrder, 0);
  EXPECT_FALSE(service.IsRunningReward());
  EXPECT_EQ(service.RewardItemTimeValue(), 0);
  EXPECT_EQ(service.RewardExchangeTimeValue(), 0);
  EXPECT_FALSE(service.IsRewardItemTimerRunning());
  service.RetryStageOrder = 4;
  service.ResetRetryStage();
  EXPECT_EQ(service.RetryStageOrder, 0);
}

TEST(StageServiceRewardItems, EachOfTheFourTypesSetsItsOwnFlagAndOtherTypesAreIgnored) {
  using RT = GlobalAntEnum::RewardType;
  struct Case {
    RT type;
    bool power, capacity, magnet, minions;
  };
  const Case cases[] = {
      {RT::InfinityPower, true, false, false, false}, {RT::InfinityCapacity, false, true, false, false},
      {RT::Magnet, false, false, true, false},        {RT::Minions, false, false, false, true},
      {RT::Exchange, false, false, false, false},     {RT::ContinueExchange, false, false, false, false},
      {RT::ExtraGem, false, false, false, false},
  };
  ZnDataManagerModel model;
  for (const auto& c : cases) {
    StageService service(model);
    service.SetRewardItem(c.type, true);
    EXPECT_EQ(service.IsInfinityPowerReactiveProperty(), c.power) << ToString(c.type);
    EXPECT_EQ(service.IsInfinityCapacityReactiveProperty(), c.capacity) << ToString(c.type);
    EXPECT_EQ(service.IsMagnetReactiveProperty(), c.magnet) << ToString(c.type);
    EXPECT_EQ(service.IsMinionsReactiveProperty(), c.minions) << ToString(c.type);
    EXPECT_EQ(service.IsRunningReward(), c.power || c.capacity || c.magnet || c.minions) << ToString(c.type);
    service.SetRewardItem(c.type, false);
    EXPECT_FALSE(service.IsRunningReward()) << ToString(c.type);
  }
}

class CountdownTest : public test::CoreTest {
 protected:
  void TearDown() override {
    service_.reset();
    CoreTest::TearDown();
  }
  // Whole seconds of game time at the tests' 30 frames per second.
  static void Seconds(int s) { Frames(30 * s); }

  ZnDataManagerModel model_;
  std::unique_ptr<StageService> service_ = std::make_unique<StageService>(model_);
};

TEST_F(CountdownTest, FallsOncePerSecondToZeroAndStops) {
  std::vector<int32_t> told;
  Disposable sub = service_->RewardItemTime().Subscribe([&](const int32_t& v) { told.push_back(v); }, true);
  service_->StartRewardItemTimer(3);
  // The value is set at once; tick 0 sets the same value and tells nobody.
  EXPECT_EQ(service_->RewardItemTimeValue(), 3);
  EXPECT_EQ(told, std::vector<int32_t>{3});
  Frames(29);
  EXPECT_EQ(service_->RewardItemTimeValue(), 3);
  Frames(1);
  EXPECT_EQ(service_->RewardItemTimeValue(), 2);
  Seconds(2);
  EXPECT_EQ(told, (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_FALSE(service_->IsRewardItemTimerRunning());
  Seconds(3);
  EXPECT_EQ(told, (std::vector<int32_t>{3, 2, 1, 0})) << "the value stays 0 until the next start";
  EXPECT_EQ(TimerManager::Default().ActiveCount(), 0u);
}

TEST_F(CountdownTest, StartingAtZeroEndsAtOnceAndANegativeStartCountsAsZero) {
  service_->StartRewardExchangeTimer(5);
  Seconds(1);
  service_->StartRewardExchangeTimer(0);
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 0);
  EXPECT_FALSE(service_->IsRewardExchangeTimerRunning());
  service_->StartRewardExchangeTimer(-4);
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 0);
  Seconds(2);
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 0);
}

TEST_F(CountdownTest, RestartingReplacesTheRunningCountdown) {
  service_->StartRewardItemTimer(20);
  Seconds(8);
  ASSERT_EQ(service_->RewardItemTimeValue(), 12);
  // Half a second into the current second, so an old tick would show as an extra step.
  Frames(15);
  service_->StartRewardItemTimer(30);
  EXPECT_EQ(service_->RewardItemTimeValue(), 30);
  Frames(15);
  EXPECT_EQ(service_->RewardItemTimeValue(), 30) << "the old countdown ticks no more";
  Frames(15);
  EXPECT_EQ(service_->RewardItemTimeValue(), 29);
  Seconds(5);
  EXPECT_EQ(service_->RewardItemTimeValue(), 24);
  EXPECT_EQ(TimerManager::Default().ActiveCount(), 1u);
}

TEST_F(CountdownTest, TheTwoCountdownsAndTheFlagsAreIndependent) {
  service_->StartRewardItemTimer(10);
  service_->StartRewardExchangeTimer(4);
  service_->SetRewardItem(GlobalAntEnum::RewardType::Magnet, true);
  Seconds(2);
  service_->ResetRewardItem();
  EXPECT_FALSE(service_->IsRunningReward());
  Seconds(3);
  EXPECT_EQ(service_->RewardItemTimeValue(), 5) << "resetting the flags does not stop a countdown";
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 0);
  EXPECT_FALSE(service_->IsRewardExchangeTimerRunning());
  EXPECT_TRUE(service_->IsRewardItemTimerRunning());
}

TEST_F(CountdownTest, ASubscriberThatRestartsAtZeroKeepsTheNewCountdown) {
  // The reward exchange extends itself from its own countdown's callback; the tick that reached 0
  // must neither stop nor overwrite the countdown started inside it.
  bool extended = false;
  Disposable sub = service_->RewardExchangeTime().Subscribe(
      [&](const int32_t& v) {
        if (v == 0 && !extended) {
          extended = true;
          service_->StartRewardExchangeTimer(3);
        }
      },
      true);
  service_->StartRewardExchangeTimer(1);
  Seconds(1);
  EXPECT_TRUE(extended);
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 3);
  EXPECT_TRUE(service_->IsRewardExchangeTimerRunning());
  Seconds(1);
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 2);
  Seconds(2);
  EXPECT_EQ(service_->RewardExchangeTimeValue(), 0);
}

TEST_F(CountdownTest, FollowsGameTime) {
  Time::SetTimeScale(2.f);
  service_->StartRewardItemTimer(10);
  Seconds(2);
  EXPECT_EQ(service_->RewardItemTimeValue(), 6);
  Time::SetTimeScale(0.f);
  Seconds(2);
  EXPECT_EQ(service_->RewardItemTimeValue(), 6) << "a stopped game clock stops the countdown";
}

TEST_F(CountdownTest, DroppingTheServiceEndsItsCountdownsEvenFromInsideATick) {
  // A reboot replaces the service while its countdown runs; here a subscriber drops it mid-tick.
  int calls = 0;
  Disposable sub = service_->RewardItemTime().Subscribe(
      [&](const int32_t& v) {
        ++calls;
        if (v == 3) service_.reset();
      },
      true);
  service_->StartRewardItemTimer(5);
  service_->StartRewardExchangeTimer(5);
  Seconds(3);
  EXPECT_FALSE(service_);
  EXPECT_EQ(calls, 3);  // 5, 4, 3
  EXPECT_EQ(TimerManager::Default().ActiveCount(), 0u);
}

// A countdown cell of the game scene, as the reward-item UI binds one.
class CountdownCell : public Component {
 public:
  CountdownCell(StageService& service, std::vector<std::string>& log, std::string name)
      : service_(service), log_(log), name_(std::move(name)) {}

 protected:
  void Awake() override {
    // The owner-bound form, and a plain subscription held by the component's disposables.
    Disposables().Add(service_.SubscribeRewardItemTime(
        Life(), [this](int32_t v) { log_.push_back(name_ + ":" + std::to_string(v)); }));
    Disposables().Add(service_.RewardExchangeTime().Subscribe(
        [this](const int32_t& v) { log_.push_back(name_ + ".exchange:" + std::to_string(v)); }, true));
  }

 private:
  StageService& service_;
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(CountdownTest, CountdownsOutliveASceneReloadAndReachOnlyTheLiveScene) {
  std::vector<std::string> log;
  int session = 0;
  SceneManager::RegisterScene("InGame", [&] {
    ++session;
    GameObject::Create("cell")->AddComponent<CountdownCell>(*service_, log, "s" + std::to_string(session));
  });
  SceneManager::LoadSceneImmediately("InGame");
  service_->StartRewardItemTimer(4);
  service_->StartRewardExchangeTimer(2);
  Seconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s1:4", "s1.exchange:2", "s1:3", "s1.exchange:1"}));
  log.clear();

  // The stage change reloads the scene; the countdowns go on and only the new cell hears them.
  SceneManager::LoadScene("InGame");
  Frames(1);
  ASSERT_EQ(session, 2);
  Seconds(3);
  EXPECT_EQ(log, (std::vector<std::string>{"s2:2", "s2.exchange:0", "s2:1", "s2:0"}));
  EXPECT_EQ(service_->RewardItemTimeValue(), 0);
}

TEST_F(CountdownTest, AnOwnerBoundSubscriptionIsSilentOnceItsOwnerIsGone) {
  std::vector<int32_t> told;
  auto* holder = GameObject::Create("holder");
  auto* component = holder->AddComponent<test::Recorder>(log_, "holder");
  // Kept outside the component, as a careless caller might.
  Disposable sub = service_->SubscribeRewardItemTime(
      component->Life(), [&](int32_t v) { told.push_back(v); }, false);
  EXPECT_EQ(told, std::vector<int32_t>{0}) << "without skipping, the current value comes at once";
  service_->StartRewardItemTimer(3);
  World::Get().Destroy(holder);
  Seconds(2);
  EXPECT_EQ(told, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(service_->RewardItemTimeValue(), 1);
}

}  // namespace
}  // namespace af
