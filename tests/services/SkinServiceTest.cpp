// The skin service over a real store: unlocking once and storing it, the catalogue lists and their
// order, and the gacha's ordered and random choice.
#include "services/SkinService.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ServiceTestSupport.h"
#include "platform/core/Random.h"

namespace af {
namespace {

using service_test::StoreFixture;

// Builds a catalogue row. Fields not set here keep their value-initialised defaults, and the name
// follows from the id so that a lookup can be checked by either.
SkinEntity Skin(int32_t id, SkinType type, int32_t sortOrder, int32_t releaseOrder) {
  SkinEntity s{};
  s.Id = id;
  s.Name = "skin" + std::to_string(id);
  s.SkinType = type;
  s.SortOrder = sortOrder;
  s.ReleaseOrder = releaseOrder;
  return s;
}

class SkinServiceTest : public StoreFixture {
 protected:
  // The base class opens the store, so it runs first. The fixed seed makes the random draws repeat
  // from run to run.
  void SetUp() override {
    StoreFixture::SetUp();
    Random::InitState(20261223);
  }
  // Random holds process-wide state, so the default seed is put back for whatever test runs next.
  void TearDown() override { Random::InitState(Random::kDefaultSeed); }

  SkinService Service() {
    // The callback reads the fixture's map at the time of each call and answers 0 for an absent
    // key, so a test that sets no parameters runs with every switch and count at 0.
    return SkinService(Model(), [this](std::string_view key) {
      const auto it = params.find(std::string(key));
      return it == params.end() ? 0.f : it->second;
    });
  }
  std::set<int32_t> StoredSkinIds() {
    std::set<int32_t> ids;
    // Reads through a second connection, so only rows really written count, not those in the live
    // model. The local keeps the reopened store alive while the loop walks its list.
    const auto stored = Stored();
    for (const auto& row : stored->model.PlayerSkinList.ReusableCache()) ids.insert(row.SkinId);
    return ids;
  }

  std::map<std::string, float> params;
};

TEST_F(SkinServiceTest, UnlockingAddsOneStoredRowAndAnOwnedSkinIsNotAddedAgain) {
  auto skins = Service();
  // A new store holds only its initial row.
  ASSERT_EQ(skins.GetPlayerSkinListCount(), 1);
  skins.CreatePlayerSkin(2);
  skins.CreatePlayerSkin(3);
  skins.CreatePlayerSkin(2);
  // The initial row plus skins 2 and 3; the second request for skin 2 adds nothing.
  EXPECT_EQ(skins.GetPlayerSkinListCount(), 3);
  EXPECT_TRUE(skins.IsPlayerUnlock(2));
  EXPECT_FALSE(skins.IsPlayerUnlock(4));
  // Skin 0 belongs to the initial row of the new store.
  EXPECT_EQ(StoredSkinIds(), (std::set<int32_t>{0, 2, 3}));
  // The new rows took fresh ids.
  std::set<int32_t> rowIds;
  for (const auto& row : Model().PlayerSkinList.ReusableCache()) rowIds.insert(row.Id);
  EXPECT_EQ(rowIds.size(), 3u);
}

TEST_F(SkinServiceTest, CatalogueListsFilterByTypeAndTheScreenListSortsStably) {
  Model().SkinList = {Skin(1, SkinType::Special, 3, 0), Skin(2, SkinType::Normal, 1, 1),
                      Skin(3, SkinType::Special, 1, 0), Skin(4, SkinType::Special, 3, 0),
                      Skin(5, SkinType::Item, 2, 1)};
  auto skins = Service();
  auto ids = [](const std::vector<SkinEntity>& list) {
    std::vector<int32_t> out;
    for (const auto& s : list) out.push_back(s.Id);
    return out;
  };
  // Skins 1 and 4 tie on sort order 3 and keep their catalogue order behind skin 3, which has
  // order 1. The version-unlock list below is not sorted and stays 1, 3, 4.
  EXPECT_EQ(ids(skins.GetSkinTypeList(SkinType::Special)), (std::vector<int32_t>{3, 1, 4}));
  EXPECT_EQ(ids(skins.GetVersionUnlockSkinList(SkinType::Special)), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(ids(skins.GetSkinTypeList(SkinType::Item)), (std::vector<int32_t>{5}));
  ASSERT_TRUE(skins.GetSkinEntity(4).has_value());
  EXPECT_EQ(skins.GetSkinEntity(4)->Name, "skin4");
  EXPECT_FALSE(skins.GetSkinEntity(9).has_value());
}

TEST_F(SkinServiceTest, OrderedGachaGivesTheTargetReleaseOrderFirstThenFallsBackToRandom) {
  // Skin 20 shares release order 1 but is of another type, so it must never turn up in the normal
  // draws.
  Model().SkinList = {Skin(10, SkinType::Normal, 1, 1), Skin(11, SkinType::Normal, 2, 1),
                      Skin(12, SkinType::Normal, 3, 2), Skin(20, SkinType::Item, 1, 1)};
  auto skins = Service();
  auto next = [&] {
    auto s = skins.GetGachaSkin(SkinType::Normal);
    // -1 stands for an empty result, which is what the gacha gives once every skin of the type is
    // owned.
    return s ? s->Id : -1;
  };
  EXPECT_EQ(next(), 10);
  skins.CreatePlayerSkin(10);
  EXPECT_EQ(next(), 11);
  skins.CreatePlayerSkin(11);
  // No candidate has release order 1 any more: the random fallback, with one candidate left.
  EXPECT_EQ(next(), 12);
  skins.CreatePlayerSkin(12);
  EXPECT_EQ(next(), -1);
  // The item gacha is untouched by the normal one.
  EXPECT_EQ(skins.GetGachaSkin(SkinType::Item)->Id, 20);
}

TEST_F(SkinServiceTest, OrderedGachaTargetsTheCounterOverTheGiftParameter) {
  // Skins 2 and 3 have ids and release orders crossed, so matching the target against the id would
  // pick the wrong one. Dividing by 2.9 untruncated, or by 3 after rounding, would give target 2
  // and so skin 3.
  Model().SkinList = {Skin(1, SkinType::Normal, 1, 1), Skin(2, SkinType::Normal, 2, 3),
                      Skin(3, SkinType::Normal, 3, 2)};
  Model().PlayerEntity.Value().PlayerNormalSkinParamCount = 5;
  params["show_normal_skin_popup_by_gift_param"] = 2.9f;  // a count: 2, so the target is 5 / 2 + 1 = 3
  auto skins = Service();
  EXPECT_EQ(skins.GetGachaSkin(SkinType::Normal)->Id, 2);
  // A divisor of 0 gives the target 1 instead of a division by zero.
  params["show_normal_skin_popup_by_gift_param"] = 0;
  EXPECT_EQ(Service().GetGachaSkin(SkinType::Normal)->Id, 1);
}

TEST_F(SkinServiceTest, RandomChoiceDrawsAmongTheUnownedSkinsOnly) {
  // All three share release order 1, so the ordered case, whose target is 6, finds no match and
  // has to fall back.
  Model().SkinList = {Skin(1, SkinType::Normal, 1, 1), Skin(2, SkinType::Normal, 2, 1),
                      Skin(3, SkinType::Normal, 3, 1)};
  struct Case {
    const char* name;
    float randomSwitch;
    int32_t giftParam;
    int32_t counter;
  } cases[] = {
      {"random mode", 1.f, 0, 0},
      // Ordered mode with no unowned skin of the target release order (5 / 1 + 1 = 6).
      {"ordered fallback", 0.f, 1, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    params["is_random_release_skin_gacha"] = k.randomSwitch;
    params["show_normal_skin_popup_by_gift_param"] = static_cast<float>(k.giftParam);
    Model().PlayerEntity.Value().PlayerNormalSkinParamCount = k.counter;
    auto skins = Service();
    // Both cases run on one store, so skin 1 is already owned when the second begins.
    if (!skins.IsPlayerUnlock(1)) skins.CreatePlayerSkin(1);
    std::set<int32_t> seen;
    // Choosing a skin does not unlock it, so the same two candidates stay available for all 64
    // draws. If the draws are uniform, the chance of seeing only one of them is 2^-63.
    for (int i = 0; i < 64; ++i) seen.insert(skins.GetGachaSkin(SkinType::Normal)->Id);
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3}));
  }
  // The last case left the switch at 0, so random mode is turned on again to check that it too
  // gives an empty result when nothing is left.
  params["is_random_release_skin_gacha"] = 1.f;
  auto skins = Service();
  skins.CreatePlayerSkin(2);
  skins.CreatePlayerSkin(3);
  EXPECT_FALSE(skins.GetGachaSkin(SkinType::Normal).has_value());
}

TEST_F(SkinServiceTest, TheSameSeedGivesTheSameRandomDraws) {
  Model().SkinList = {Skin(1, SkinType::Normal, 1, 1), Skin(2, SkinType::Normal, 2, 1),
                      Skin(3, SkinType::Normal, 3, 1), Skin(4, SkinType::Normal, 4, 1)};
  params["is_random_release_skin_gacha"] = 1.f;
  auto skins = Service();
  // Dereferencing each result is fine here because nothing is unlocked, so all four skins remain
  // candidates throughout.
  auto draws = [&] {
    std::vector<int32_t> out;
    for (int i = 0; i < 16; ++i) out.push_back(skins.GetGachaSkin(SkinType::Normal)->Id);
    return out;
  };
  Random::InitState(7);
  const auto first = draws();
  // Each draw advances the shared generator, so the seed must be set again right before the second
  // run. The match also shows that the choice depends on no other source of randomness.
  Random::InitState(7);
  EXPECT_EQ(draws(), first);
}

}  // namespace
}  // namespace af
