#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "base/GlobalAntEnum.h"
#include "base/SharedEnums.h"

namespace af {
namespace {

template <class E>
std::vector<std::string> NamesByValue(int32_t count) {
  std::vector<std::string> out;
  for (int32_t v = 0; v < count; ++v) out.emplace_back(ToString(static_cast<E>(v)));
  return out;
}

// Analytics events write these names; the receiving side reads them as they are, so a renamed or
// renumbered enumerator breaks the reports without any error here.
TEST(EnumNames, AntRewardTypeNamesByValue) {
  EXPECT_EQ(NamesByValue<GlobalAntEnum::RewardType>(8),
            (std::vector<std::string>{"None", "InfinityPower", "InfinityCapacity", "Magnet", "Minions",
                                      "Exchange", "ContinueExchange", "ExtraGem"}));
}

TEST(EnumNames, UpgradeTypeNamesByValue) {
  EXPECT_EQ(NamesByValue<GlobalAntEnum::UpgradeType>(8),
            (std::vector<std::string>{"None", "AntNumber", "AntScale", "AntAnimation", "PlayerSpeed",
                                      "PlayerCapacity", "TrolleySpeed", "TrolleyCapacity"}));
}

TEST(EnumNames, GimmickTypeNamesByValue) {
  EXPECT_EQ(NamesByValue<GlobalAntEnum::GimmickType>(10),
            (std::vector<std::string>{"None", "Exchange", "Upgrade", "Map", "Entrance", "Exit", "Shop",
                                      "Factory", "RewardItem", "Trolley"}));
}

// The two reward enumerations share a name and a range of numbers; mixing them up would report an ad's
// purpose as a reward item or the other way round.
TEST(EnumNames, TopLevelRewardTypeIsAnotherEnumeration) {
  static_assert(!std::is_same_v<RewardType, GlobalAntEnum::RewardType>);
  EXPECT_EQ(NamesByValue<RewardType>(8),
            (std::vector<std::string>{"None", "Skip", "ClearCoin", "PopupSkin", "GachaSkin", "PopupItem",
                                      "GachaItem", "TreasureKey"}));
  EXPECT_EQ(EnumFromName<RewardType>("InfinityPower"), std::nullopt);
  EXPECT_EQ(EnumFromName<GlobalAntEnum::RewardType>("TreasureKey"), std::nullopt);
}

TEST(EnumNames, PopupNamesByValue) {
  EXPECT_EQ(NamesByValue<Popup>(9),
            (std::vector<std::string>{"Common", "NormalSkinPopup", "SpecialSkinPopup", "SelectBoxPopup",
                                      "ItemPopup", "ConfirmationOfTermsPopup", "ConfigPopup",
                                      "GDPRConfigPopup", "SoundPopup"}));
}

TEST(EnumNames, UnknownValuesAndNamesGiveNothing) {
  EXPECT_EQ(ToString(static_cast<GlobalAntEnum::RewardType>(8)), "");
  EXPECT_EQ(ToString(static_cast<SkinType>(-1)), "");
  EXPECT_EQ(EnumFromInt<GlobalAntEnum::RewardType>(8), std::nullopt);
  EXPECT_EQ(EnumFromInt<VibrateType>(-1), std::nullopt);
  EXPECT_EQ(EnumFromName<GlobalAntEnum::RewardType>("magnet"), std::nullopt);  // names are case-sensitive
  EXPECT_EQ(EnumFromName<GlobalAntEnum::RewardType>(""), std::nullopt);
}

// Every enumeration: its table has each name and each number once, and converts both ways.
template <class E>
void ExpectConsistent(const char* label, int32_t expectedCount) {
  SCOPED_TRACE(label);
  const auto entries = EnumEntries<E>();
  EXPECT_EQ(static_cast<int32_t>(entries.size()), expectedCount);
  std::set<std::string_view> names;
  std::set<int32_t> values;
  for (const auto& entry : entries) {
    EXPECT_TRUE(names.insert(entry.Name).second) << entry.Name;
    EXPECT_TRUE(values.insert(static_cast<int32_t>(entry.Value)).second) << entry.Name;
    EXPECT_EQ(ToString(entry.Value), entry.Name);
    EXPECT_EQ(EnumFromInt<E>(static_cast<int32_t>(entry.Value)), entry.Value);
    EXPECT_EQ(EnumFromName<E>(entry.Name), entry.Value);
  }
  // All of these enumerations number their values 0, 1, 2, ... without gaps.
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), expectedCount - 1);
}

TEST(EnumNames, EveryEnumerationConvertsBothWays) {
  ExpectConsistent<GlobalAntEnum::CharacterStateType>("CharacterStateType", 5);
  ExpectConsistent<GlobalAntEnum::StackTaskType>("StackTaskType", 2);
  ExpectConsistent<GlobalAntEnum::GimmickType>("GimmickType", 10);
  ExpectConsistent<GlobalAntEnum::HitType>("HitType", 3);
  ExpectConsistent<GlobalAntEnum::CameraType>("CameraType", 6);
  ExpectConsistent<GlobalAntEnum::ClearType>("ClearType", 4);
  ExpectConsistent<GlobalAntEnum::RewardType>("GlobalAntEnum::RewardType", 8);
  ExpectConsistent<GlobalAntEnum::UpgradeType>("UpgradeType", 8);
  ExpectConsistent<GlobalAntEnum::ReleaseRewardType>("ReleaseRewardType", 2);
  ExpectConsistent<GlobalAntEnum::TransitionScene>("TransitionScene", 2);
  ExpectConsistent<GlobalAntEnum::TradeType>("TradeType", 3);
  ExpectConsistent<GlobalAntEnum::DiamondUseType>("DiamondUseType", 2);
  ExpectConsistent<SkinType>("SkinType", 4);
  ExpectConsistent<ProgressRewardType>("ProgressRewardType", 4);
  ExpectConsistent<GameStatus>("GameStatus", 6);
  ExpectConsistent<RewardType>("RewardType", 8);
  ExpectConsistent<AdsType>("AdsType", 5);
  ExpectConsistent<Popup>("Popup", 9);
  ExpectConsistent<VibrateType>("VibrateType", 4);
}

// Names whose spelling is easy to get wrong when typed by hand elsewhere.
TEST(EnumNames, IrregularSpellingsAreKept) {
  EXPECT_EQ(ToString(GlobalAntEnum::TradeType::InCome), "InCome");
  EXPECT_EQ(ToString(GlobalAntEnum::ReleaseRewardType::UI), "UI");
  EXPECT_EQ(ToString(Popup::GDPRConfigPopup), "GDPRConfigPopup");
  EXPECT_EQ(ToString(GlobalAntEnum::ClearType::Progress3), "Progress3");
}

}  // namespace
}  // namespace af
