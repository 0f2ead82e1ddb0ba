#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "data/records/RecordRegistry.h"
#include "data/records/Records.h"

namespace af {
namespace {

template <class F, class... R>
void ForEachRecordType(RecordTypeList<R...>, F&& f) {
  (f.template operator()<R>(), ...);
}

const FieldInfo& FieldNamed(std::span<const FieldInfo> fields, std::string_view name) {
  for (const auto& f : fields) {
    if (f.Name == name) return f;
  }
  // Thrown rather than returned so that a missing field fails its test instead of calling a null Set.
  throw std::out_of_range("no field " + std::string(name));
}

// A value for field i that no other field of the record gets, so a table entry that points at the wrong
// member shows up as a value read back from the wrong place. Int64 fields get values beyond 32 bits.
FieldValue DistinctValue(const FieldInfo& f, std::size_t i) {
  const auto n = static_cast<int64_t>(i);
  switch (f.Kind) {
    case FieldKind::Int32:
      return int64_t{100 + n};
    case FieldKind::Int64:
      return int64_t{5'000'000'000} + n;
    case FieldKind::Float32:
      return 0.5 + static_cast<double>(n);
    case FieldKind::Bool:
      return i % 2 == 0;
    case FieldKind::Text:
      return "text " + std::to_string(i);
  }
  return {};
}

// Writes every field of a fresh record through its table, copies it field by field into a second record
// (the way a save and a load walk the columns), and reads each value back.
TEST(RecordFields, EveryRecordKeepsEveryFieldThroughItsTable) {
  ForEachRecordType(AllRecordTypes{}, []<class R>() {
    SCOPED_TRACE(R::TableName);
    const auto fields = R::Fields();
    R written{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      ASSERT_TRUE(fields[i].Set(&written, DistinctValue(fields[i], i))) << fields[i].Name;
    }
    R loaded{};
    for (const auto& f : fields) ASSERT_TRUE(f.Set(&loaded, f.Get(&written))) << f.Name;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].Get(&loaded), DistinctValue(fields[i], i)) << fields[i].Name;
    }
  });
}

// Two table entries pointing at one member would pass a round trip for the values they share (a bool has
// only two), so each field is also written alone and every other field must stay as constructed.
TEST(RecordFields, EachFieldWritesOnlyItsOwnMember) {
  ForEachRecordType(AllRecordTypes{}, []<class R>() {
    SCOPED_TRACE(R::TableName);
    const auto fields = R::Fields();
    const R pristine{};
    for (std::size_t j = 0; j < fields.size(); ++j) {
      R record{};
      const FieldValue changed =
          fields[j].Kind == FieldKind::Bool ? FieldValue{true} : DistinctValue(fields[j], j);
      ASSERT_TRUE(fields[j].Set(&record, changed)) << fields[j].Name;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].Get(&record), i == j ? changed : fields[i].Get(&pristine))
            << "writing " << fields[j].Name << " changed " << fields[i].Name;
      }
    }
  });
}

TEST(RecordFields, NewRecordsAreZeroFalseAndAbsent) {
  ForEachRecordType(AllRecordTypes{}, []<class R>() {
    SCOPED_TRACE(R::TableName);
    const R record{};
    for (const auto& f : R::Fields()) {
      const FieldValue v = f.Get(&record);
      switch (f.Kind) {
        case FieldKind::Int32:
        case FieldKind::Int64:
          EXPECT_EQ(v, FieldValue{int64_t{0}}) << f.Name;
          break;
        case FieldKind::Float32:
          EXPECT_EQ(v, FieldValue{0.0}) << f.Name;
          break;
        case FieldKind::Bool:
          EXPECT_EQ(v, FieldValue{false}) << f.Name;
          break;
        case FieldKind::Text:
          EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << f.Name;
          break;
      }
    }
  });
}

// The time stamps are 64-bit game-clock seconds; a 32-bit step anywhere on the way corrupts them after
// 2038 and turns the ad gates' comparisons around.
TEST(PlayerEntityFields, SixtyFourBitStampsSurviveBeyondThirtyTwoBits) {
  const auto fields = PlayerEntity::Fields();
  PlayerEntity p{};
  ASSERT_TRUE(FieldNamed(fields, "GameStartedAt").Set(&p, int64_t{5'000'000'000}));
  ASSERT_TRUE(FieldNamed(fields, "LastFullScreenAdWatchedAt").Set(&p, int64_t{-1}));
  ASSERT_TRUE(FieldNamed(fields, "LastMovieAdWatchedAt").Set(&p, int64_t{4'294'967'296}));
  ASSERT_TRUE(FieldNamed(fields, "LastRankingLoadedAt").Set(&p, std::numeric_limits<int64_t>::max()));

  EXPECT_EQ(p.GameStartedAt, 5'000'000'000);
  EXPECT_EQ(p.LastFullScreenAdWatchedAt, -1);
  EXPECT_EQ(p.LastMovieAdWatchedAt, 4'294'967'296);
  EXPECT_EQ(p.LastRankingLoadedAt, std::numeric_limits<int64_t>::max());

  PlayerEntity back{};
  for (const auto& f : fields) ASSERT_TRUE(f.Set(&back, f.Get(&p))) << f.Name;
  EXPECT_EQ(back.GameStartedAt, 5'000'000'000);
  EXPECT_EQ(back.LastFullScreenAdWatchedAt, -1);
  EXPECT_EQ(back.LastMovieAdWatchedAt, 4'294'967'296);
  EXPECT_EQ(back.LastRankingLoadedAt, std::numeric_limits<int64_t>::max());
}

// The fields that nothing in the game reads are exactly the ones a broken table would lose unnoticed.
TEST(PlayerEntityFields, FieldsNobodyReadsLandInTheirOwnMembers) {
  const auto fields = PlayerEntity::Fields();
  PlayerEntity p{};
  ASSERT_TRUE(FieldNamed(fields, "AppVersion").Set(&p, std::string("1.2.3")));
  ASSERT_TRUE(FieldNamed(fields, "CurrentResourceVersion").Set(&p, std::string("r7")));
  ASSERT_TRUE(FieldNamed(fields, "IsRecivedCooperateAppInstallReward").Set(&p, true));
  ASSERT_TRUE(FieldNamed(fields, "PlayerStageProgress").Set(&p, int64_t{321}));
  ASSERT_TRUE(FieldNamed(fields, "IsTutorialTrolley").Set(&p, int64_t{1}));
  EXPECT_EQ(p.AppVersion, "1.2.3");
  EXPECT_EQ(p.CurrentResourceVersion, "r7");
  EXPECT_TRUE(p.IsRecivedCooperateAppInstallReward);
  EXPECT_EQ(p.PlayerStageProgress, 321);
  EXPECT_TRUE(p.IsTutorialTrolley);
  EXPECT_FALSE(p.IsTutorialShop);

  PlayerAnalyticsEntity a{};
  ASSERT_TRUE(FieldNamed(PlayerAnalyticsEntity::Fields(), "OutGameSkinUnlockCount").Set(&a, int64_t{4}));
  EXPECT_EQ(a.OutGameSkinUnlockCount, 4);
  EXPECT_EQ(a.OutGameStartUpCount, 0);
}

TEST(PlayerEntityFields, AbsentTextAndEmptyTextStayDistinct) {
  const FieldInfo& name = FieldNamed(PlayerEntity::Fields(), "PlayerName");
  PlayerEntity p{};
  p.PlayerName = "";
  EXPECT_EQ(name.Get(&p), FieldValue{std::string()});
  ASSERT_TRUE(name.Set(&p, std::monostate{}));
  EXPECT_FALSE(p.PlayerName.has_value());
  ASSERT_TRUE(name.Set(&p, std::string()));
  ASSERT_TRUE(p.PlayerName.has_value());
  EXPECT_EQ(*p.PlayerName, "");
}

struct SetCase {
  const char* label;
  std::string_view field;
  FieldValue value;
  bool accepted;
  FieldValue expected;  // the field's value afterwards; for a refusal, the value it held before
};

// Each field starts from a known value so a refusal can be seen to leave it alone.
PlayerEntity Seeded() {
  PlayerEntity p{};
  p.Coin = 77;
  p.GameStartedAt = 88;
  p.SeVolume = 0.25f;
  p.EnableVibe = true;
  p.PlayerName = "ant";
  return p;
}

void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.label;
}

class PlayerEntitySet : public testing::TestWithParam<SetCase> {};

TEST_P(PlayerEntitySet, AcceptsWhatFitsAndRefusesTheRestUnchanged) {
  const SetCase& c = GetParam();
  const FieldInfo& f = FieldNamed(PlayerEntity::Fields(), c.field);
  PlayerEntity p = Seeded();
  EXPECT_EQ(f.Set(&p, c.value), c.accepted);
  EXPECT_EQ(f.Get(&p), c.expected);
}

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerEntitySet,
    testing::Values(
        // Int32: the full int32 range fits, one past either end does not, nor a fraction or a non-number.
        SetCase{"Int32Max", "Coin", int64_t{kInt32Max}, true, int64_t{kInt32Max}},
        SetCase{"Int32Min", "Coin", int64_t{kInt32Min}, true, int64_t{kInt32Min}},
        SetCase{"Int32AboveRange", "Coin", int64_t{kInt32Max + 1}, false, int64_t{77}},
        SetCase{"Int32BelowRange", "Coin", int64_t{kInt32Min - 1}, false, int64_t{77}},
        SetCase{"Int32FiveBillion", "Coin", int64_t{5'000'000'000}, false, int64_t{77}},
        SetCase{"Int32WholeDouble", "Coin", 12.0, true, int64_t{12}},
        SetCase{"Int32FractionalDouble", "Coin", 12.5, false, int64_t{77}},
        SetCase{"Int32DoubleAboveRange", "Coin", 3e9, false, int64_t{77}},
        SetCase{"Int32NaN", "Coin", std::numeric_limits<double>::quiet_NaN(), false, int64_t{77}},
        SetCase{"Int32Text", "Coin", std::string("12"), false, int64_t{77}},
        SetCase{"Int32Absent", "Coin", std::monostate{}, false, int64_t{77}},
        SetCase{"Int32Bool", "Coin", true, false, int64_t{77}},
        // Int64: every integer, whole doubles within range.
        SetCase{"Int64Negative", "GameStartedAt", int64_t{-1}, true, int64_t{-1}},
        SetCase{"Int64WholeDouble", "GameStartedAt", 5e9, true, int64_t{5'000'000'000}},
        SetCase{"Int64DoubleAboveRange", "GameStartedAt", 1e19, false, int64_t{88}},
        SetCase{"Int64Infinity", "GameStartedAt", std::numeric_limits<double>::infinity(), false,
                int64_t{88}},
        SetCase{"Int64FractionalDouble", "GameStartedAt", 0.5, false, int64_t{88}},
        SetCase{"Int64Text", "GameStartedAt", std::string("5"), false, int64_t{88}},
        // Float32: integers widen, doubles narrow while they stay within the float range.
        SetCase{"FloatFromInt", "SeVolume", int64_t{3}, true, 3.0},
        SetCase{"FloatFromDouble", "SeVolume", 0.75, true, 0.75},
        SetCase{"FloatBeyondFloatRange", "SeVolume", 1e300, false, 0.25},
        SetCase{"FloatText", "SeVolume", std::string("0.5"), false, 0.25},
        SetCase{"FloatBool", "SeVolume", false, false, 0.25},
        // Bool: a bool, or the integers 0 and 1 as stored by list writes.
        SetCase{"BoolFalse", "EnableVibe", false, true, false},
        SetCase{"BoolFromZero", "EnableVibe", int64_t{0}, true, false},
        SetCase{"BoolFromTwo", "EnableVibe", int64_t{2}, false, true},
        SetCase{"BoolFromDouble", "EnableVibe", 0.0, false, true},
        SetCase{"BoolFromText", "EnableVibe", std::string("False"), false, true},
        // Text: a text, or absent; never a number.
        SetCase{"TextValue", "PlayerName", std::string("queen"), true, std::string("queen")},
        SetCase{"TextAbsent", "PlayerName", std::monostate{}, true, std::monostate{}},
        SetCase{"TextFromInt", "PlayerName", int64_t{1}, false, std::string("ant")},
        SetCase{"TextFromBool", "PlayerName", true, false, std::string("ant")}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.label); });

TEST(EnumerationFields, StoreTheirIntegerValue) {
  const auto fields = SkinEntity::Fields();
  const FieldInfo& kind = FieldNamed(fields, "SkinType");
  EXPECT_EQ(kind.Kind, FieldKind::Int32);

  SkinEntity s{};
  EXPECT_EQ(s.SkinType, SkinType::None);
  ASSERT_TRUE(kind.Set(&s, int64_t{3}));
  EXPECT_EQ(s.SkinType, SkinType::Special);
  EXPECT_EQ(kind.Get(&s), FieldValue{int64_t{3}});

  // A kind this build does not name is still kept, so it is stored back as it came.
  ASSERT_TRUE(kind.Set(&s, int64_t{42}));
  EXPECT_EQ(kind.Get(&s), FieldValue{int64_t{42}});
  EXPECT_FALSE(kind.Set(&s, int64_t{kInt32Max + 1}));
  EXPECT_EQ(kind.Get(&s), FieldValue{int64_t{42}});

  StageOrderEntity order{};
  ASSERT_TRUE(FieldNamed(StageOrderEntity::Fields(), "RewardType2").Set(&order, int64_t{2}));
  EXPECT_EQ(order.RewardType2, ProgressRewardType::Coin);
  EXPECT_EQ(order.RewardType1, ProgressRewardType::None);
}

// Change tracking finds a player row by its index, which must follow the row's id.
TEST(PlayerRecordIndex, FollowsIdAlsoAfterIdChanges) {
  PlayerSkinEntity skin{};
  PlayerRewardItemEntity item{};
  PlayerEntity player{};
  PlayerAnalyticsEntity analytics{};
  PlayerReleaseActionEntity action{};
  const std::vector<std::pair<ZnPlayerEntityBase*, int32_t*>> rows = {{&skin, &skin.Id},
                                                                      {&item, &item.Id},
                                                                      {&player, &player.Id},
                                                                      {&analytics, &analytics.Id},
                                                                      {&action, &action.Id}};
  for (auto [row, id] : rows) {
    *id = 5;
    EXPECT_EQ(row->Index(), 5);
    row->SetIndex(9);  // the stored index is not what a player row answers
    EXPECT_EQ(row->Index(), 5);
    *id = 12;
    const ILogicalDeletable& deletable = *row;
    EXPECT_EQ(deletable.Index(), 12);
  }
}

TEST(PlayerRecordIndex, DeletedMarkIsNotAColumnButIsCopied) {
  PlayerSkinEntity skin{};
  EXPECT_FALSE(skin.LogicallyDeleted());
  skin.Id = 3;
  skin.SkinId = 40;
  ILogicalDeletable& deletable = skin;
  deletable.SetLogicallyDeleted(true);

  const PlayerSkinEntity copy = skin;
  EXPECT_TRUE(copy.LogicallyDeleted());
  EXPECT_EQ(copy.Index(), 3);
  EXPECT_EQ(copy.SkinId, 40);

  // Walking the columns carries the row's data but not the mark.
  PlayerSkinEntity loaded{};
  for (const auto& f : PlayerSkinEntity::Fields()) ASSERT_TRUE(f.Set(&loaded, f.Get(&skin)));
  EXPECT_FALSE(loaded.LogicallyDeleted());
  EXPECT_EQ(loaded.Index(), 3);
}

TEST(CommonUnlockEntity, VersionIsTheAndroidVersionWhateverIosHolds) {
  CommonUnlockEntity e{};
  EXPECT_FALSE(e.Version().has_value());
  e.VersionIOS = "9.9.9";
  EXPECT_FALSE(e.Version().has_value());
  e.VersionAndroid = "1.4.0";
  EXPECT_EQ(e.Version(), "1.4.0");
  e.VersionIOS.reset();
  EXPECT_EQ(e.Version(), "1.4.0");
}

}  // namespace
}  // namespace af
