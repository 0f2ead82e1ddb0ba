// The player service over a real store: currency rules with saturation and refused negative amounts,
// every change stored before the call returns (and a refused one storing nothing), the seven upgrade
// lines, and the choice of the master-data environment.
#include "services/PlayerService.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "base/Service.h"
#include "support/OutsideDoubles.h"

namespace af {
namespace {

using service_test::StoreFixture;

// The ad network's side of the data-sharing choice: what it was told, in order.
class ConsentRecordingAd : public test::NullAd {
 public:
  void SetUserConsent(bool shareMyData) override { consents.push_back(shareMyData); }
  std::vector<bool> consents;
};

class PlayerServiceTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Service::Reset();
    Service::Slots().Ad = ad_;
  }
  void TearDown() override { Service::Reset(); }

  PlayerService& Player() {
    if (!player_) player_ = std::make_unique<PlayerService>(Model());
    return *player_;
  }
  std::unique_ptr<PlayerService> player_;
  std::shared_ptr<ConsentRecordingAd> ad_ = std::make_shared<ConsentRecordingAd>();
};

using Credit = int32_t (PlayerService::*)(int32_t);
using Pay = bool (PlayerService::*)(int32_t);

// Each case starts from a balance held only in memory (the store holds 0), so a stored row shows
// that the call wrote it, and a row still at 0 that it did not.
TEST_F(PlayerServiceTest, CurrencyCreditsSaturateAndRefusedAmountsChangeAndStoreNothing) {
  struct Case {
    const char* name;
    int32_t start;
    bool pay;
    int32_t num;
    int32_t result;  // the credit's result, or 1/0 for a payment's true/false
    int32_t balance;
    bool stored;
  } cases[] = {
      {"credit", 10, false, 5, 15, 15, true},
      {"zero credit stores the unchanged balance", 10, false, 0, 10, 10, true},
      {"negative credit refused", 10, false, -1, 0, 10, false},
      {"credit reaching the maximum", INT32_MAX - 5, false, 5, INT32_MAX, INT32_MAX, true},
      {"credit past the maximum saturates", INT32_MAX - 5, false, INT32_MAX, INT32_MAX, INT32_MAX, true},
      {"credit at the maximum stays there", INT32_MAX, false, 1, INT32_MAX, INT32_MAX, true},
      {"pay the whole balance", 10, true, 10, 1, 0, true},
      {"pay one more than the balance", 10, true, 11, 0, 10, false},
      {"negative price refused", 10, true, -5, 0, 10, false},
      {"price of the minimum refused", 10, true, INT32_MIN, 0, 10, false},
  };
  struct Currency {
    const char* name;
    int32_t PlayerEntity::*field;
    Credit credit;
    Pay pay;
  } currencies[] = {
      {"coin", &PlayerEntity::Coin, &PlayerService::AddCoin, &PlayerService::PayCoin},
      {"diamond", &PlayerEntity::Diamond, &PlayerService::AddDiamond, &PlayerService::PayDiamond}};
  for (const auto& cur : currencies) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(cur.name) + ": " + k.name);
      Model().PlayerEntity.Value().*cur.field = k.start;
      const int32_t result = k.pay ? ((Player().*cur.pay)(k.num) ? 1 : 0) : (Player().*cur.credit)(k.num);
      EXPECT_EQ(result, k.result);
      EXPECT_EQ(Model().PlayerEntity.Peek().*cur.field, k.balance);
      EXPECT_EQ(Stored()->model.PlayerEntity.Peek().*cur.field, k.stored ? k.balance : 0);
      // Back to the stored state for the next case.
      Model().PlayerEntity.Value().*cur.field = 0;
      Model().SavePlayerEntity();
    }
  }
}

TEST_F(PlayerServiceTest, EachUpgradeLineRaisesAndWritesItsOwnFieldAndStoresIt) {
  struct Line {
    const char* name;
    int32_t PlayerEntity::*field;
    int32_t (PlayerService::*get)();
    void (PlayerService::*add)();
    void (PlayerService::*set)(int32_t);
  } lines[] = {
#define AF_LINE(F) {#F, &PlayerEntity::F, &PlayerService::F, &PlayerService::Add##F, &PlayerService::Set##F}
      AF_LINE(PlayerUpgradeAntNumberId),       AF_LINE(PlayerUpgradeAntScaleId),
      AF_LINE(PlayerUpgradeAntAnimationId),    AF_LINE(PlayerUpgradePlayerSpeedId),
      AF_LINE(PlayerUpgradePlayerCapacityId),  AF_LINE(PlayerUpgradeTrolleySpeedId),
      AF_LINE(PlayerUpgradeTrolleyCapacityId),
#undef AF_LINE
  };
  for (size_t i = 0; i < std::size(lines); ++i) {
    const auto& line = lines[i];
    SCOPED_TRACE(line.name);
    const int32_t value = 40 + static_cast<int32_t>(i);
    (Player().*line.set)(value);
    // No table bounds the level: a line at any level still goes up by exactly one.
    (Player().*line.add)();
    EXPECT_EQ((Player().*line.get)(), value + 1);
    auto stored = Stored();
    for (size_t j = 0; j < std::size(lines); ++j)
      EXPECT_EQ(stored->model.PlayerEntity.Peek().*lines[j].field, j <= i ? 41 + static_cast<int32_t>(j) : 0)
          << lines[j].name;
  }
  Player().SetPlayerUpgradeAntNumberId(INT32_MAX);
  Player().AddPlayerUpgradeAntNumberId();
  EXPECT_EQ(Player().PlayerUpgradeAntNumberId(), INT32_MAX);
}

TEST_F(PlayerServiceTest, EveryWriterStoresBeforeItReturns) {
  auto& p = Player();
  p.SetPlayerStageOrderId(7);
  p.SetCurrentStageNum(6);
  p.SetPlayerStageProgress(9);
  p.SetIsTutorialExchange(true);
  p.SetIsTutorialShop(true);
  p.SetIsTutorialTrolley(true);
  p.SetPlayerSkinId(2);
  p.SetPlayerItemId(3);
  p.SetAgreeServiceTerms(true);
  p.SetShareMyData(false);
  p.SetNoti(true);
  p.SetVibe(true);
  const PlayerEntity stored = Stored()->model.PlayerEntity.Peek();
  EXPECT_EQ(stored.PlayerStageOrderId, 7);
  EXPECT_EQ(stored.CurrentStageNum, 6);
  EXPECT_EQ(stored.PlayerStageProgress, 9);
  EXPECT_TRUE(stored.IsTutorialExchange && stored.IsTutorialShop && stored.IsTutorialTrolley);
  EXPECT_EQ(stored.PlayerSkinId, 2);
  EXPECT_EQ(stored.PlayerItemId, 3);
  // Each flag is written against its default (sharing and haptics start on).
  EXPECT_TRUE(stored.IsAgreeServiceTerms && stored.EnableNoti && stored.EnableVibe);
  EXPECT_FALSE(stored.IsShareMyData);
  EXPECT_EQ(ad_->consents, std::vector<bool>{false}) << "the ad network follows the choice at once";
  p.SetVibe(false);
  EXPECT_FALSE(Stored()->model.PlayerEntity.Peek().EnableVibe);
}

// The remote configuration's answers and what was reported, for the environment choice.
struct EnvLinks {
  std::string remote;
  std::string analytics;
  std::vector<std::string> reported;

  PlayerService::RemoteConfigLinks Links() {
    PlayerService::RemoteConfigLinks l;
    l.RemoteConfigValue = [this](std::string_view key) {
      EXPECT_EQ(key, "masterEnv");
      return remote;
    };
    l.AnalyticsConfigValue = [this](std::string_view key, std::string_view def) {
      EXPECT_EQ(key, "masterEnv");
      EXPECT_EQ(def, "prd");
      return analytics.empty() ? std::string(def) : analytics;
    };
    l.SetMasterEnvCustomDimension01 = [this](std::string_view v) {
      reported.push_back("1:" + std::string(v));
    };
    l.SetMasterEnvCustomDimension02 = [this](std::string_view v) {
      reported.push_back("2:" + std::string(v));
    };
    return l;
  }
};

TEST_F(PlayerServiceTest, MasterEnvironmentFollowsTheRemoteConfiguration) {
  struct Case {
    const char* remote;
    const char* analytics;  // empty: the analytics SDK gives its default
    std::vector<std::string> reported;
    const char* env;
  } cases[] = {
      {"testA", "", {"1:testA"}, "testA"},
      {"prd", "", {"1:prd", "2:prd"}, "prd"},
      {"prd", "testB", {"1:prd", "2:testB"}, "testB"},
      {"prdCtrl", "testC", {"1:prdCtrl", "2:testC"}, "testC"},
      {"prdctrl", "", {"1:prdctrl"}, "prdctrl"},
      {"", "", {"1:prd", "2:prd"}, "prd"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string("remote ") + k.remote + ", analytics " + k.analytics);
    EnvLinks links{k.remote, k.analytics, {}};
    PlayerService p(Model(), links.Links());
    EXPECT_EQ(p.GetABTestMasterEnv(), k.env);
    EXPECT_EQ(links.reported, k.reported);
  }
}

TEST_F(PlayerServiceTest, AChangedEnvironmentResetsTheGameVersionAndStoresNothing) {
  EnvLinks links{"testA", "", {}};
  PlayerService p(Model(), links.Links());
  Model().PlayerEntity.Value().MasterEnv = "prd";
  Model().PlayerEntity.Value().GameVersion = 12;
  Model().SavePlayerEntity();
  {
    store_test::LogCapture log;
    p.SetMasterEnv();
    EXPECT_TRUE(log.Contains("マスター環境がprd => testA変更されたのでGameVersionをリセットする"))
        << log.All();
  }
  EXPECT_EQ(p.MasterEnv(), "testA");
  EXPECT_EQ(Model().PlayerEntity.Peek().GameVersion, 0);
  // The next store of the record writes both fields; until then the store keeps the old ones.
  EXPECT_EQ(Stored()->model.PlayerEntity.Peek().MasterEnv, "prd");
  EXPECT_EQ(Stored()->model.PlayerEntity.Peek().GameVersion, 12);

  Model().PlayerEntity.Value().GameVersion = 5;
  store_test::LogCapture log;
  p.SetMasterEnv();
  EXPECT_EQ(Model().PlayerEntity.Peek().GameVersion, 5);
  EXPECT_FALSE(log.Contains("GameVersion"));
}

TEST_F(PlayerServiceTest, AFirstLoadWithNoStoredEnvironmentStartsFromVersionZero) {
  EnvLinks links{"prd", "", {}};
  PlayerService p(Model(), links.Links());
  Model().PlayerEntity.Value().MasterEnv.reset();
  Model().PlayerEntity.Value().GameVersion = 3;
  p.SetMasterEnv();
  EXPECT_EQ(Model().PlayerEntity.Peek().MasterEnv, "prd");
  EXPECT_EQ(Model().PlayerEntity.Peek().GameVersion, 0);
}

}  // namespace
}  // namespace af
