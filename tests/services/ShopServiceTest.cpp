// The upgrade values over small tables of three rows each: every line's value at level 0 (its
// parameter), at the first, a middle and the last row, and past the end of its table (the last row
// again); the capacity's tutorial rule and truncation; the power sum.
#include "services/ShopService.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/ZnDataManagerModel.h"
#include "services/GlobalAntParameter.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace af {
namespace {

class ShopServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    params_ = {
        {"default_player_move_speed", 5.f},
        {"tutorial_player_capacity_count", 12.9f},
        {"default_player_capacity_count", 20.7f},
        {"default_player_upgrade_ant_number_collider_scale", 0.75f},
        {"default_player_upgrade_ant_scale", 0.5f},
        {"default_player_upgrade_ant_animation_speed", 0.9f},
        {"default_player_upgrade_ant_number_power", 1.f},
        {"default_player_upgrade_ant_scale_power", 2.f},
        {"default_player_upgrade_ant_animation_power", 4.f},
        {"default_player_upgrade_player_speed_power", 8.f},
        {"default_player_upgrade_trolley_speed", 3.f},
        {"default_player_upgrade_trolley_capacity", 6.f},
    };
    // Columns: Id, Coin, then the value columns.
    model_.UpgradeAntNumberList = {
        {{}, 1, 100, 1.1f, 10.f}, {{}, 2, 200, 1.2f, 20.f}, {{}, 3, 300, 1.3f, 30.f}};
    model_.UpgradeAntScaleList = {
        {{}, 1, 100, 0.7f, 20.f}, {{}, 2, 200, 0.8f, 40.f}, {{}, 3, 300, 0.9f, 60.f}};
    model_.UpgradeAntAnimationList = {
        {{}, 1, 100, 1.25f, 40.f}, {{}, 2, 200, 1.5f, 80.f}, {{}, 3, 300, 1.75f, 120.f}};
    model_.UpgradePlayerSpeedList = {
        {{}, 1, 100, 1.2f, 80.f}, {{}, 2, 200, 1.4f, 160.f}, {{}, 3, 300, 1.6f, 240.f}};
    model_.UpgradePlayerCapacityList = {{{}, 1, 100, 30}, {{}, 2, 200, 35}, {{}, 3, 300, 40}};
    model_.UpgradeTrolleySpeedList = {{{}, 1, 100, 1.5f}, {{}, 2, 200, 2.f}, {{}, 3, 300, 2.5f}};
    model_.UpgradeTrolleyCapacityList = {{{}, 1, 100, 10}, {{}, 2, 200, 20}, {{}, 3, 300, 30}};
  }

  ShopService::Links Links() {
    ShopService::Links links;
    links.Player = [this] { return &player_; };
    links.Param = [this](std::string_view key) {
      auto it = params_.find(std::string(key));
      return it == params_.end() ? 0.f : it->second;
    };
    return links;
  }
  PlayerEntity& P() { return model_.PlayerEntity.Value(); }

  ZnDataManagerModel model_;
  PlayerService player_{model_};
  std::map<std::string, float> params_;
  ShopService shop_{model_, Links()};
};

// Levels 0, first, middle, last and two past the end.
constexpr int32_t kLevels[] = {0, 1, 2, 3, 4, 50};

struct LineCase {
  const char* name;
  int32_t PlayerEntity::*level;
  std::function<float(const ShopService&)> value;
  std::vector<float> expected;  // one per kLevels entry
};

TEST_F(ShopServiceTest, EachLineReadsItsParameterAtZeroItsRowAfterAndTheLastRowPastTheEnd) {
  auto row = [](std::initializer_list<float> three) {
    std::vector<float> v(three);
    return std::vector<float>{v[0], v[1], v[2], v[3], v[3], v[3]};
  };
  const LineCase cases[] = {
      {"speed", &PlayerEntity::PlayerUpgradePlayerSpeedId, &ShopService::GetNowSpeed,
       row({5.f, 5.f * 1.2f, 5.f * 1.4f, 5.f * 1.6f})},
      {"collider scale", &PlayerEntity::PlayerUpgradeAntNumberId, &ShopService::GetNowColliderScale,
       row({0.75f, 1.1f, 1.2f, 1.3f})},
      {"ant scale", &PlayerEntity::PlayerUpgradeAntScaleId, &ShopService::GetNowAntScale,
       row({0.5f, 0.7f, 0.8f, 0.9f})},
      {"ant animation speed", &PlayerEntity::PlayerUpgradeAntAnimationId,
       &ShopService::GetNowAntAnimationSpeed, row({0.9f, 1.25f, 1.5f, 1.75f})},
      {"ant number power", &PlayerEntity::PlayerUpgradeAntNumberId,
       &ShopService::GetNowPlayerUpgradeAntNumberPower, row({1.f, 10.f, 20.f, 30.f})},
      {"ant scale power", &PlayerEntity::PlayerUpgradeAntScaleId,
       &ShopService::GetNowPlayerUpgradeAntScalePower, row({2.f, 20.f, 40.f, 60.f})},
      {"ant animation power", &PlayerEntity::PlayerUpgradeAntAnimationId,
       &ShopService::GetNowPlayerUpgradeAntAnimationPower, row({4.f, 40.f, 80.f, 120.f})},
      {"player speed power", &PlayerEntity::PlayerUpgradePlayerSpeedId,
       &ShopService::GetNowPlayerUpgradePlayerSpeedPower, row({8.f, 80.f, 160.f, 240.f})},
      {"trolley speed", &PlayerEntity::PlayerUpgradeTrolleySpeedId,
       &ShopService::GetNowPlayerUpgradeTrolleySpeed, row({3.f, 3.f * 1.5f, 3.f * 2.f, 3.f * 2.5f})},
      {"trolley capacity", &PlayerEntity::PlayerUpgradeTrolleyCapacityId,
       &ShopService::GetNowPlayerUpgradeTrolleyCapacity, row({6.f, 10.f, 20.f, 30.f})},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < std::size(kLevels); ++i) {
      P() = PlayerEntity{};
      P().*c.level = kLevels[i];
      // Bit-exact: the Parts compute these in single precision and round nothing.
      EXPECT_EQ(c.value(shop_), c.expected[i]) << c.name << " at level " << kLevels[i];
    }
  }
}

TEST_F(ShopServiceTest, EachLineReadsOnlyItsOwnLevel) {
  // Every other line at its last row must leave a level-0 line on its parameter.
  P().PlayerUpgradeAntScaleId = 3;
  P().PlayerUpgradeAntAnimationId = 3;
  P().PlayerUpgradePlayerCapacityId = 3;
  P().PlayerUpgradeTrolleySpeedId = 3;
  P().PlayerUpgradeTrolleyCapacityId = 3;
  EXPECT_EQ(shop_.GetNowSpeed(), 5.f);
  EXPECT_EQ(shop_.GetNowColliderScale(), 0.75f);
  EXPECT_EQ(shop_.GetNowPlayerUpgradeAntNumberPower(), 1.f);
  EXPECT_EQ(shop_.GetNowPlayerUpgradePlayerSpeedPower(), 8.f);
}

TEST_F(ShopServiceTest, CapacityIsTheTutorialOneUntilTheShopTutorialThenDefaultThenRowsTruncated) {
  struct Case {
    bool tutorialShopDone;
    int32_t level;
    int32_t expected;
  };
  const Case cases[] = {
      // Before the first purchase the level does not matter; 12.9 is truncated to 12.
      {false, 0, 12},
      {false, 2, 12},
      {false, 50, 12},
      // After it: the default (20.7 -> 20), the rows, and the last row past the end.
      {true, 0, 20},
      {true, 1, 30},
      {true, 2, 35},
      {true, 3, 40},
      {true, 4, 40},
      {true, 50, 40},
  };
  for (const auto& c : cases) {
    P().IsTutorialShop = c.tutorialShopDone;
    P().PlayerUpgradePlayerCapacityId = c.level;
    EXPECT_EQ(shop_.GetNowCapacity(), c.expected)
        << "tutorial done " << c.tutorialShopDone << ", level " << c.level;
  }
}

TEST_F(ShopServiceTest, CapacityParametersTruncateTowardZeroAndNeverOverflow) {
  P().IsTutorialShop = true;
  const std::pair<float, int32_t> cases[] = {{-3.9f, -3},
                                             {0.99f, 0},
                                             {3e10f, std::numeric_limits<int32_t>::max()},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [param, expected] : cases) {
    params_["default_player_capacity_count"] = param;
    EXPECT_EQ(shop_.GetNowCapacity(), expected) << param;
  }
}

TEST_F(ShopServiceTest, PowerIsTheSumOfTheThreeAntLinesAndThePlayerSpeedLine) {
  EXPECT_EQ(shop_.GetNowPower(), 1.f + 2.f + 4.f + 8.f);
  // Capacity and trolley lines add no power.
  P().IsTutorialShop = true;
  P().PlayerUpgradePlayerCapacityId = 3;
  P().PlayerUpgradeTrolleySpeedId = 3;
  P().PlayerUpgradeTrolleyCapacityId = 3;
  EXPECT_EQ(shop_.GetNowPower(), 15.f);
  // Buying the player-speed line raises both the speed and the power, at the next call.
  P().PlayerUpgradePlayerSpeedId = 1;
  EXPECT_EQ(shop_.GetNowSpeed(), 5.f * 1.2f);
  EXPECT_EQ(shop_.GetNowPower(), 1.f + 2.f + 4.f + 80.f);
  P().PlayerUpgradeAntNumberId = 2;
  P().PlayerUpgradeAntScaleId = 3;
  P().PlayerUpgradeAntAnimationId = 1;
  EXPECT_EQ(shop_.GetNowPower(), 20.f + 60.f + 40.f + 80.f);
}

TEST_F(ShopServiceTest, InfinityPowerLeavesTheSumAloneAndItsCeilingIsAboveAnyTable) {
  // The leader uses MaxPower while the item runs; the shop keeps answering the sum, so the power
  // returns to it when the item ends.
  StageService stage(model_);
  stage.SetRewardItem(GlobalAntEnum::RewardType::InfinityPower, true);
  EXPECT_EQ(shop_.GetNowPower(), 15.f);
  P().PlayerUpgradeAntNumberId = P().PlayerUpgradeAntScaleId = P().PlayerUpgradeAntAnimationId =
      P().PlayerUpgradePlayerSpeedId = 3;
  EXPECT_LT(shop_.GetNowPower(), static_cast<float>(GlobalAntParameter::MaxPower));
}

TEST_F(ShopServiceTest, AbsentParametersGiveZeroAndAMissingSpeedParameterStopsEverySpeed) {
  ShopService bare(model_, {[this] { return &player_; }, {}});
  EXPECT_EQ(bare.GetNowSpeed(), 0.f);
  EXPECT_EQ(bare.GetNowColliderScale(), 0.f);
  EXPECT_EQ(bare.GetNowCapacity(), 0);
  EXPECT_EQ(bare.GetNowPower(), 0.f);
  P().PlayerUpgradePlayerSpeedId = 2;
  P().PlayerUpgradeTrolleySpeedId = 2;
  EXPECT_EQ(bare.GetNowSpeed(), 0.f) << "the row multiplies a base of 0";
  EXPECT_EQ(bare.GetNowPlayerUpgradeTrolleySpeed(), 0.f);
  // The rows that hold their own value still give it.
  P().PlayerUpgradeAntNumberId = 2;
  EXPECT_EQ(bare.GetNowColliderScale(), 1.2f);
}

TEST_F(ShopServiceTest, LevelsWithoutAnExactRowFallBackSafely) {
  // A gap takes the row below it; an empty table and a negative level give the parameter.
  model_.UpgradeAntNumberList.erase(model_.UpgradeAntNumberList.begin() + 1);
  model_.UpgradeAntScaleList.clear();
  P().PlayerUpgradeAntNumberId = 2;
  P().PlayerUpgradeAntScaleId = 2;
  P().PlayerUpgradeAntAnimationId = -1;
  EXPECT_EQ(shop_.GetNowColliderScale(), 1.1f);
  EXPECT_EQ(shop_.GetNowAntScale(), 0.5f);
  EXPECT_EQ(shop_.GetNowAntAnimationSpeed(), 0.9f);
  // Without a player every line is at level 0 and the shop tutorial counts as not done.
  ShopService noPlayer(model_, {{}, Links().Param});
  EXPECT_EQ(noPlayer.GetNowSpeed(), 5.f);
  EXPECT_EQ(noPlayer.GetNowCapacity(), 12);
}

}  // namespace
}  // namespace af
