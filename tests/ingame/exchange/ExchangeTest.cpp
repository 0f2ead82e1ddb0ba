// The nest's exchange: it takes the whole load, pays the sum of the coin rates (times the reward
// rate while a reward exchange runs), credits and stores the coins before the effects, pays only for
// blocks it actually took, runs one unloading at a time and shows the model its master value names.
#include "ingame/exchange/Exchange.h"

#include "ingame/exchange/CoinEffect.h"
#include "ingame/exchange/Nest.h"
#include "ingame/stack/StackTestSupport.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace af {
namespace {

using field_test::StackTest;

// These tests run the exchange's unloading routine on the headless field and compare coins, stacks
// and pooled effects as frames pass. An unloading test calls Start for the managers and
// parameters, then MakeExchange, fills a leader and hands it to Unload; Frames then drives the
// routine forward. Payouts are measured as differences from a balance read before unloading, so
// the player's starting coins do not matter. Coins reads the live balance and StoredCoins the
// player row in the store, which lets a test tell crediting from saving. The last two tests cover
// set-up instead: the choice of the nest's model and the grouping of its buildings.
class ExchangeTest : public StackTest {
 protected:
  Exchange* MakeExchange() {
    GameObject* obj = Resources::Instantiate("Prefabs/InGame/Exchange");
    Exchange* exchange = obj ? obj->GetComponent<Exchange>() : nullptr;
    if (exchange) exchange->Init();
    return exchange;
  }
  // The routine already runs to its first wait inside this call, so one block has left the stack
  // before any frame passes.
  void Unload(Exchange& exchange, BaseStack& from) {
    exchange.StartRoutine(exchange.ExchangeBlockBlockToCoin(from));
  }
  int32_t Coins() { return Service::Player().Coin(); }
  int32_t StoredCoins() { return Stored()->model.PlayerEntity.Value().Coin; }
};

TEST_F(ExchangeTest, TakesTheWholeLoadAndPaysTheSumOfTheCoinRates) {
  Start();
  Exchange* exchange = MakeExchange();
  ASSERT_NE(exchange, nullptr);
  TruckStack* leader = Leader(100);
  // The load is worth 30 x 2.5 = 75 coins.
  Load(*leader, 30, 2.5f);
  const int32_t before = Coins();

  Unload(*exchange, *leader);
  EXPECT_TRUE(exchange->IsNowExchange());
  // One block went in Unload, so 29 remain: 24, 19, 14, 9, 4, 0 takes six frames, and ten leave a
  // margin.
  Frames(10);  // five blocks a frame
  EXPECT_EQ(leader->StackCount(), 0);
  EXPECT_EQ(exchange->Stack()->StackCount(), 30);
  // Credited and stored as soon as the blocks are traded, while the coin effects still play.
  EXPECT_EQ(Coins() - before, 75);
  EXPECT_EQ(StoredCoins() - before, 75);
  // The exchange stays busy until its effects have played, although the coins are already paid.
  EXPECT_TRUE(exchange->IsNowExchange());

  Frames(60);
  EXPECT_FALSE(exchange->IsNowExchange());
  EXPECT_EQ(Coins() - before, 75);
  // Swallowed blocks are back in the pool; five decorative coins rose and went back too.
  EXPECT_EQ(ResourcePool::Instance().InUseCount(ResourcePool::ObjectType::Block), 0);
  // Count includes idle objects, so five coins made and none in use means that all five were
  // returned.
  EXPECT_EQ(ResourcePool::Instance().Count(ResourcePool::ObjectType::CoinEffect), 5);
  EXPECT_EQ(ResourcePool::Instance().InUseCount(ResourcePool::ObjectType::CoinEffect), 0);
}

TEST_F(ExchangeTest, PaysTheRewardRateWhileTheRewardExchangeRuns) {
  Start();
  Exchange* exchange = MakeExchange();
  TruckStack* leader = Leader(100);
  Load(*leader, 30, 2.5f);
  // The timer has to run before the unloading starts, and 100 seconds outlast every frame this
  // test runs.
  Service::Stage().StartRewardExchangeTimer(100);
  const int32_t before = Coins();
  Unload(*exchange, *leader);
  Frames(10);
  EXPECT_EQ(Coins() - before, 112);  // truncate(75 x 1.5)
  EXPECT_EQ(StoredCoins() - before, 112);

  // After the decorative coins and "reward_exchange_show_time", the bonus shows the extra part.
  CoinEffect* bonus = nullptr;
  // The bonus appears some frames after the payout, so each frame is searched, for at most 60,
  // until it is found.
  for (int i = 0; i < 60 && !bonus; ++i) {
    Frames(1);
    // Decorative coins are effects of the same type, so the "GET" prefix is what tells the bonus
    // apart.
    for (CoinEffect* e : World::Get().FindObjectsOfType<CoinEffect>())
      if (e->TextValue().rfind("GET", 0) == 0) bonus = e;
  }
  ASSERT_NE(bonus, nullptr);
  // The extra part is the paid amount less the plain worth: 112 - 75 = 37.
  EXPECT_EQ(bonus->TextValue(), "GET +$37");
  EXPECT_EQ(bonus->TextColor(), CoinEffect::kBonusColor);
}

TEST_F(ExchangeTest, PaysOnlyForTheBlocksItTook) {
  Start();
  Exchange* exchange = MakeExchange();
  // A receiver that holds ten (as a trolley would): the other twenty stay on the leader.
  exchange->Stack()->Init(StackArguments{0, 10, true, GlobalAntEnum::StackTaskType::Single});
  TruckStack* leader = Leader(100);
  Load(*leader, 30, 2.5f);
  const int32_t before = Coins();
  Unload(*exchange, *leader);
  Frames(70);
  EXPECT_EQ(exchange->Stack()->StackCount(), 10);
  EXPECT_EQ(leader->StackCount(), 20);
  // Ten blocks at 2.5 make 25 coins; the twenty left behind add nothing.
  EXPECT_EQ(Coins() - before, 25);
  EXPECT_FALSE(exchange->IsNowExchange());
}

TEST_F(ExchangeTest, OneBlockMovesThenAFrameFullAtATime) {
  std::map<std::string, float> params = field_test::DefaultParams();
  params["exchange_block_one_frame"] = 10;
  Start(params);
  Exchange* exchange = MakeExchange();
  TruckStack* leader = Leader(100);
  Load(*leader, 30);
  Unload(*exchange, *leader);
  // No frame has run yet: this is the single block moved when the routine starts.
  EXPECT_EQ(leader->StackCount(), 29);
  std::vector<int> left;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    left.push_back(leader->StackCount());
  }
  // From 29 the steps of ten leave 19 and 9, the third step takes the nine that remain, and the
  // fourth frame finds nothing to take.
  EXPECT_EQ(left, (std::vector<int>{19, 9, 0, 0}));
}

TEST_F(ExchangeTest, WithoutAPerFrameCountTheWholeLoadMovesAtOnce) {
  std::map<std::string, float> params = field_test::DefaultParams();
  // Removing the row, rather than setting it to zero, tests the case where the parameter is
  // missing from the master data.
  params.erase("exchange_block_one_frame");
  Start(params);
  Exchange* exchange = MakeExchange();
  TruckStack* leader = Leader(100);
  Load(*leader, 30);
  const int32_t before = Coins();
  Unload(*exchange, *leader);
  // The stack is empty without a single frame having run.
  EXPECT_EQ(leader->StackCount(), 0);
  EXPECT_EQ(Coins() - before, 30);
}

TEST_F(ExchangeTest, WalkingInAgainWhileItUnloadsStartsNothing) {
  Start();
  Exchange* exchange = MakeExchange();
  int finished = 0;
  // The hook runs when an exchange finishes, so the counter shows how many unloadings came to
  // their end.
  Exchange::CheckShopTutorialHook = [&] { ++finished; };
  TruckStack* leader = Leader(100);
  Load(*leader, 20, 1.f);
  const int32_t before = Coins();
  Unload(*exchange, *leader);
  Frames(1);
  // After one frame 14 of the 20 blocks are still on the leader, so this second call meets an
  // exchange in progress.
  Unload(*exchange, *leader);
  Frames(70);
  EXPECT_EQ(Coins() - before, 20);
  // A second routine that had run to its end would have raised this to 2, even with no blocks left
  // to pay for.
  EXPECT_EQ(finished, 1);
}

TEST_F(ExchangeTest, AnEmptyLoadPaysNothingAndFinishesNothing) {
  Start();
  Exchange* exchange = MakeExchange();
  int finished = 0;
  Exchange::CheckShopTutorialHook = [&] { ++finished; };
  const int32_t before = Coins();
  // The leader has room for ten blocks but carries none.
  Unload(*exchange, *Leader(10));
  Frames(30);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(exchange->IsNowExchange());
  // An empty visit must not use up the first exchange, which the tutorial payout depends on.
  EXPECT_FALSE(Service::Player().IsTutorialExchange());
}

TEST_F(ExchangeTest, TheTutorialCoinPaysTheFixedAmountOnce) {
  Start();
  Exchange* exchange = MakeExchange();
  exchange->TutorialCoin = true;
  TruckStack* leader = Leader(100);
  Load(*leader, 3, 1.f);
  const int32_t before = Coins();
  Unload(*exchange, *leader);
  Frames(70);
  EXPECT_EQ(Coins() - before, 50);  // Coin of ant-number row 1, whatever the load
  EXPECT_FALSE(exchange->TutorialCoin);
  // A finished exchange counts as the first one done.
  EXPECT_TRUE(Service::Player().IsTutorialExchange());

  Load(*leader, 3, 1.f);
  Unload(*exchange, *leader);
  Frames(70);
  // The switch was cleared by the first payout, so the second load adds only its own worth: 50 + 3
  // = 53.
  EXPECT_EQ(Coins() - before, 53);
}

// One load and its expected payout. While the first exchange is still to be done, the payout is
// the larger of 50 and the load's worth; afterwards it is the worth alone. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct TutorialCoinCase {
  const char* name;
  bool firstExchangeDone;
  int blocks;
  int32_t paid;
};

class TutorialCoin : public ExchangeTest, public ::testing::WithParamInterface<TutorialCoinCase> {};

TEST_P(TutorialCoin, NeverPaysLessThanTheLoadNorAfterTheFirstExchange) {
  const TutorialCoinCase& c = GetParam();
  Start();
  Exchange* exchange = MakeExchange();
  // Set before unloading, because the payout depends on whether a first exchange was already
  // recorded.
  Service::Player().SetIsTutorialExchange(c.firstExchangeDone);
  exchange->TutorialCoin = true;
  TruckStack* leader = Leader(100);
  // At a rate of 1 the load's worth equals its block count.
  Load(*leader, c.blocks, 1.f);
  const int32_t before = Coins();
  Unload(*exchange, *leader);
  Frames(70);
  EXPECT_EQ(Coins() - before, c.paid);
  // The switch is used up even when the load's own worth was paid instead of the fixed amount.
  EXPECT_FALSE(exchange->TutorialCoin);
}

// The fixed amount is 50 (ant-number row 1); a load worth more pays its worth.
INSTANTIATE_TEST_SUITE_P(Loads, TutorialCoin,
                         ::testing::Values(TutorialCoinCase{"SmallLoadFirstExchange", false, 3, 50},
                                           TutorialCoinCase{"RichLoadFirstExchange", false, 80, 80},
                                           TutorialCoinCase{"FirstExchangeAlreadyDone", true, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, TheNestVisualTypeIsCheckedBeforeItPicksAModel) {
  // Fractions are cut off, so 1.7 shows model 1. Values outside 0 to 2 show model 0, including
  // 1e12, which no int32_t can hold.
  struct Case {
    float visualType;
    int shown;
  } const cases[] = {{0, 0}, {2, 2}, {1.7f, 1}, {3, 0}, {-1, 0}, {1e12f, 0}};
  for (const auto& c : cases) {
    std::map<std::string, float> params = field_test::DefaultParams();
    params["nest_visual_type"] = c.visualType;
    // Clears the objects of the previous case, so that Start builds its managers in an empty
    // world.
    World::Get().Reset();
    Start(params);
    Exchange* exchange = MakeExchange();
    // The checks below index three models, so the test stops here if the prefab has another
    // number.
    ASSERT_EQ(exchange->_models.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(exchange->_models[static_cast<size_t>(i)]->ActiveSelf(), i == c.shown)
          << "type " << c.visualType;
    // The receiving stack is the shown model's.
    ASSERT_NE(exchange->Stack(), nullptr);
    EXPECT_TRUE(exchange->Stack()->GetTransform().IsChildOf(
        exchange->_models[static_cast<size_t>(c.shown)]->GetTransform()))
        << "type " << c.visualType;
    EXPECT_EQ(exchange->Stack()->MaxStackCount, Exchange::kUnlimited);
    EXPECT_FALSE(exchange->Stack()->IsVisible());
  }
}

TEST_F(ExchangeTest, TheNestGroupsItsBuildingsAndHidesTheLockedOnes) {
  Start();
  GameObject* obj = Resources::Instantiate("Prefabs/InGame/Nest");
  Nest* nest = obj ? obj->GetComponent<Nest>() : nullptr;
  ASSERT_NE(nest, nullptr);
  // The members are used directly below, so a prefab with an unset reference ends the test here.
  ASSERT_TRUE(nest->Exchange && nest->UpgradeShop && nest->Map && nest->_shop2 && nest->_factory);
  nest->Init();
  EXPECT_TRUE(nest->Exchange->IsTrade);
  ASSERT_NE(nest->Exchange->Stack(), nullptr);
  nest->HideLockedObject();
  EXPECT_FALSE(nest->_shop2->ActiveSelf());
  EXPECT_FALSE(nest->_factory->ActiveSelf());
  EXPECT_TRUE(nest->Map->ActiveSelf());
}

}  // namespace
}  // namespace af
