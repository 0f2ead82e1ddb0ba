// The change-tracking wrappers: which accesses count as a touch, the row ids they hand out, logical
// deletion, and the list save that writes only touched lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/EntityCollectionObserver.h"
#include "data/EntityObserver.h"
#include "data/PlayerStore.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"

namespace af {
namespace {

using namespace store_test;
using Skins = EntityCollectionObserver<PlayerSkinEntity>;

PlayerSkinEntity Skin(int32_t id, int32_t skinId) {
  PlayerSkinEntity s;
  s.Id = id;
  s.SkinId = skinId;
  return s;
}

std::vector<int32_t> Ids(const std::vector<PlayerSkinEntity>& rows) {
  std::vector<int32_t> ids;
  for (const auto& r : rows) ids.push_back(r.Id);
  return ids;
}

Skins Loaded(std::vector<int32_t> ids) {
  Skins list;
  std::vector<PlayerSkinEntity> rows;
  for (int32_t id : ids) rows.push_back(Skin(id, 100 + id));
  list.SetCache(rows);
  list.SetCurrentMaxIndex(ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end()));
  return list;
}

TEST(EntityObserver, ReadsAndWritesThroughValueAreTouchesAndPeekIsNot) {
  EntityObserver<PlayerEntity> w;
  EXPECT_FALSE(w.AccessedAfterSave());
  EXPECT_FALSE(w.HasValue());
  (void)w.Peek();
  EXPECT_FALSE(w.AccessedAfterSave());
  (void)w.Value().Coin;
  EXPECT_TRUE(w.AccessedAfterSave());
  w.ResetAccess();
  PlayerEntity p;
  p.Coin = 5;
  w.SetValue(p);
  EXPECT_TRUE(w.AccessedAfterSave());
  EXPECT_TRUE(w.HasValue());
  EXPECT_EQ(w.Peek().Coin, 5);
  w.SetValue(std::optional<PlayerEntity>());
  EXPECT_FALSE(w.HasValue());
  EXPECT_EQ(w.Peek().Coin, 0);
}

// Anything that hands out a live row or changes the list marks it; counting, lookups by condition and
// the id bookkeeping do not.
TEST(EntityCollectionObserver, EveryAccessThatCanChangeARowMarksTheList) {
  struct Case {
    const char* what;
    std::function<void(Skins&)> access;
    bool marks;
  };
  const auto anyRow = [](const PlayerSkinEntity&) { return true; };
  const Case cases[] = {
      {"Count", [](Skins& l) { (void)l.Count(); }, false},
      {"IsReadOnly", [](Skins& l) { (void)l.IsReadOnly(); }, false},
      {"CreateIndex", [](Skins& l) { (void)l.CreateIndex(); }, false},
      {"AllCache", [](Skins& l) { (void)l.AllCache(); }, false},
      {"Contains", [&](Skins& l) { (void)l.Contains(anyRow); }, false},
      {"IndexOf", [&](Skins& l) { (void)l.IndexOf(anyRow); }, false},
      {"CopyTo",
       [](Skins& l) {
         std::vector<PlayerSkinEntity> out;
         l.CopyTo(out);
       },
       false},
      {"SetCache", [](Skins& l) { l.SetCache({Skin(1, 1)}); }, false},
      {"UpdateUsableCache", [](Skins& l) { l.UpdateUsableCache(); }, false},
      {"Value", [](Skins& l) { (void)l.Value(); }, true},
      {"indexer", [](Skins& l) { (void)l[0].SkinId; }, true},
      {"Set", [](Skins& l) { l.Set(0, Skin(1, 9)); }, true},
      {"enumeration",
       [](Skins& l) {
         for (auto& row : l) (void)row;
       },
       true},
      {"Add", [](Skins& l) { l.Add(Skin(l.CreateIndex(), 3)); }, true},
      {"Clear", [](Skins& l) { l.Clear(); }, true},
      {"Insert", [](Skins& l) { l.Insert(0, Skin(9, 9)); }, true},
      {"Remove", [&](Skins& l) { l.Remove(anyRow); }, true},
      {"RemoveAll", [&](Skins& l) { l.RemoveAll(anyRow); }, true},
      {"RemoveAt", [](Skins& l) { l.RemoveAt(0); }, true},
      {"GetElement", [&](Skins& l) { (void)l.GetElement(anyRow); }, true},
      {"Replace", [&](Skins& l) { l.Replace(anyRow, Skin(1, 8)); }, true},
      {"Delete", [&](Skins& l) { l.Delete(anyRow); }, true},
      {"DeleteFirstElement", [](Skins& l) { l.DeleteFirstElement(); }, true},
  };
  for (const auto& c : cases) {
    Skins list = Loaded({1, 2});
    c.access(list);
    EXPECT_EQ(list.AccessedAfterSave(), c.marks) << c.what;
  }
}

TEST(EntityCollectionObserver, NewIdsFollowTheHighestIdHandedOut) {
  Skins list = Loaded({1, 2, 5});
  EXPECT_EQ(list.CreateIndex(), 6);
  list.Add(Skin(list.CreateIndex(), 0));
  EXPECT_EQ(list.CreateIndex(), 7);
  // Ids are not reused after a deletion.
  list.Delete([](const PlayerSkinEntity& s) { return s.Id == 6; });
  EXPECT_EQ(list.CreateIndex(), 7);
  // A row added with a higher id of its own raises the count to it.
  list.Add(Skin(20, 0));
  EXPECT_EQ(list.CreateIndex(), 21);
}

TEST(EntityCollectionObserver, DeletedRowsLeaveTheLiveListInOrder) {
  Skins list = Loaded({1, 2, 3, 4});
  list.Delete([](const PlayerSkinEntity& s) { return s.Id % 2 == 0; });
  EXPECT_EQ(Ids(list.ReusableCache()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Ids(list.DeletedCache()), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(Ids(list.AllCache()), (std::vector<int32_t>{1, 3, 2, 4}));
  EXPECT_EQ(list.Count(), 2u);

  list.DeleteFirstElement();
  list.DeleteFirstElement();
  EXPECT_EQ(Ids(list.DeletedCache()), (std::vector<int32_t>{2, 4, 1, 3}));
  list.DeleteFirstElement();
  EXPECT_EQ(Ids(list.AllCache()), (std::vector<int32_t>{2, 4, 1, 3}));
  EXPECT_EQ(list.GetElement([](const PlayerSkinEntity&) { return true; }), nullptr);
}

TEST(EntityCollectionObserver, ReplaceWithoutAMatchLogsAndChangesNothing) {
  Skins list = Loaded({1, 2});
  LogCapture log;
  EXPECT_FALSE(list.Replace([](const PlayerSkinEntity& s) { return s.Id == 9; }, Skin(9, 0)));
  EXPECT_TRUE(log.Contains("指定した要素はありません"));
  EXPECT_EQ(Ids(list.ReusableCache()), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(list.Replace([](const PlayerSkinEntity& s) { return s.Id == 2; }, Skin(2, 55)));
  EXPECT_EQ(list.ReusableCache()[1].SkinId, 55);
}

// The list save writes a list only when it was touched since its last save, all of its live rows
// then, and clears the mark only once the rows are stored.
TEST(EntityCollectionSave, OnlyTouchedListsAreWrittenInFull) {
  TempDir dir;
  PlayerStore store;
  ZnDataManagerModel model;
  ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
  ASSERT_TRUE(store.InitPlayerDAO(model).Ok());
  DataReader reader(store);
  reader.CachePlayerData(model);
  auto& list = model.PlayerSkinList;
  ASSERT_FALSE(list.AccessedAfterSave());

  // A change that bypasses the wrapper's marks (and a count) is not seen by the save.
  list.SetCache({Skin(1, 0), Skin(2, 200)});
  (void)list.Count();
  ASSERT_EQ(model.SavePlayerSkinData(), 0);
  EXPECT_EQ(store.GetBaseDAO("player_skin").CountAllData(), 1);

  // Enumerating marks it, and the next save writes every row.
  for (auto& row : list) (void)row;
  ASSERT_EQ(model.SavePlayerSkinData(), 0);
  EXPECT_FALSE(list.AccessedAfterSave());
  EXPECT_EQ(store.GetBaseDAO("player_skin").CountAllData(), 2);

  // A write that fails leaves the mark for the next save.
  list.Add(Skin(list.CreateIndex(), 300));
  ASSERT_EQ(store.Database().Exec(
                "DROP TABLE player_skin; CREATE VIEW player_skin AS SELECT 1 AS id, 0 AS skin_id;"),
            0);
  EXPECT_NE(model.SavePlayerSkinData(), 0);
  EXPECT_TRUE(list.AccessedAfterSave());
}

}  // namespace
}  // namespace af
