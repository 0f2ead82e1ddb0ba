// Saves on a disk that fills up or dies: a failed save is counted and kept pending, nothing is stored in
// part, and the next save that can write stores everything pending; a player action (a payment and
// what it buys) is one commit, so a disk that dies between the two keeps neither.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataReader.h"
#include "data/FaultyDisk.h"
#include "data/PlayerStore.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"
#include "services/PlayerService.h"

namespace af {
namespace {

using namespace store_test;

struct Opened {
  PlayerStore store;
  ZnDataManagerModel model;
};

std::unique_ptr<Opened> Open(const TempDir& dir) {
  auto s = std::make_unique<Opened>();
  EXPECT_TRUE(s->store.Open(dir.Path(), kFastKey).Ok());
  EXPECT_TRUE(s->store.InitPlayerDAO(s->model).Ok());
  DataReader(s->store).CachePlayerData(s->model);
  return s;
}

PlayerRewardItemEntity Item(ZnDataManagerModel& m, int32_t rewardItemId) {
  PlayerRewardItemEntity row;
  row.Id = m.PlayerRewardItemList.CreateIndex();
  row.RewardItemId = rewardItemId;
  return row;
}

// A store on the faulty disk, open as the game keeps it.
class SaveFailure : public ::testing::Test {
 protected:
  void SetUp() override { live_ = Open(dir_); }
  ZnDataManagerModel& Model() { return live_->model; }

  TempDir dir_;
  FaultyDisk disk_;
  std::unique_ptr<Opened> live_;
};

TEST_F(SaveFailure, AFullDiskKeepsEverythingPendingUntilASaveCanWriteItAll) {
  TempDir& dir = dir_;
  FaultyDisk& disk = disk_;
  ZnDataManagerModel& m = Model();
  m.PlayerEntity.Value().Coin = 5;
  ASSERT_EQ(m.SavePlayerEntity(), 0);

  disk.Set(FaultyDisk::State::Full);
  m.PlayerEntity.Value().Coin = 7;
  m.PlayerEntity.Value().PlayerStageProgress = 4;
  m.PlayerRewardItemList.Add(Item(m, 3));
  {
    LogCapture log;
    EXPECT_EQ(m.SavePlayerData(), ZnDataManagerModel::SaveStatus::kStorageFullCode);
    EXPECT_TRUE(log.Contains("database or disk is full")) << log.All();
  }
  // Another change on the still full disk: one more failure, in the same run of failures.
  m.PlayerEntity.Value().Coin = 9;
  EXPECT_NE(m.SavePlayerEntity(), 0);
  {
    const auto& status = m.GetSaveStatus();
    EXPECT_TRUE(status.Behind);
    EXPECT_TRUE(status.StorageFull());
    EXPECT_EQ(status.FailedCount, 2);
    EXPECT_EQ(status.FailureRuns, 1);
    EXPECT_EQ(status.LastError, "database or disk is full");
    EXPECT_GT(disk.RefusedWrites(), 0) << "the disk was never asked to write";
  }
  disk.Set(FaultyDisk::State::Healthy);
  {
    // Nothing of the failed saves reached the file, not even in part.
    auto stored = Open(dir);
    EXPECT_EQ(stored->model.PlayerEntity.Peek().Coin, 5);
    EXPECT_EQ(stored->model.PlayerEntity.Peek().PlayerStageProgress, 0);
    EXPECT_EQ(stored->model.PlayerRewardItemList.Count(), 0u);
  }

  // Space is back: a save of the player row alone stores what the failed saves left pending too.
  m.PlayerEntity.Value().Diamond = 2;
  ASSERT_EQ(m.SavePlayerEntity(), 0);
  EXPECT_FALSE(m.GetSaveStatus().Behind);
  EXPECT_FALSE(m.PlayerRewardItemList.AccessedAfterSave());
  auto stored = Open(dir);
  const PlayerEntity& p = stored->model.PlayerEntity.Peek();
  EXPECT_EQ(p.Coin, 9);
  EXPECT_EQ(p.Diamond, 2);
  EXPECT_EQ(p.PlayerStageProgress, 4);
  ASSERT_EQ(stored->model.PlayerRewardItemList.Count(), 1u);
  EXPECT_EQ(stored->model.PlayerRewardItemList.ReusableCache()[0].RewardItemId, 3);

  // A later failure begins a new run of failures (the player is told again).
  disk.Set(FaultyDisk::State::Full);
  EXPECT_NE(m.SavePlayerEntity(), 0);
  EXPECT_EQ(m.GetSaveStatus().FailureRuns, 2);
  disk.Set(FaultyDisk::State::Healthy);
  EXPECT_EQ(m.RetryPendingSaves(), 0);
  EXPECT_FALSE(m.GetSaveStatus().Behind);
  EXPECT_EQ(m.RetryPendingSaves(), 0) << "nothing is pending";
}

// The player data of one save are one commit: a disk that dies after the first table of a save has
// stored nothing of it.
TEST_F(SaveFailure, PlayerDataIsStoredWholeOrNotAtAll) {
  TempDir& dir = dir_;
  FaultyDisk& disk = disk_;
  ZnDataManagerModel& m = Model();
  m.PlayerEntity.Value().Coin = 11;
  m.PlayerRewardItemList.Add(Item(m, 2));
  // The row is written first and the list last; the disk dies after one sync, which a commit per
  // table would have spent on the row.
  disk.DieAfterSyncs(1);
  const int rc = m.SavePlayerData();
  disk.Set(FaultyDisk::State::Healthy);
  auto stored = Open(dir);
  const bool rowStored = stored->model.PlayerEntity.Peek().Coin == 11;
  const bool listStored = stored->model.PlayerRewardItemList.Count() == 1u;
  EXPECT_EQ(rowStored, listStored) << "a save was stored in part";
  EXPECT_EQ(rc == 0, rowStored);
}

class PlayerActionTest : public SaveFailure {
 protected:
  void SetUp() override {
    SaveFailure::SetUp();
    Model().PlayerEntity.Value().Coin = 100;
    ASSERT_EQ(Model().SavePlayerEntity(), 0);
    player_ = std::make_unique<PlayerService>(Model());
  }
  PlayerEntity StoredPlayer() {
    auto stored = Open(dir_);
    return stored->model.PlayerEntity.Peek();
  }

  std::unique_ptr<PlayerService> player_;
};

// The disk dies between the payment and the level (as when the process is killed there): with the two
// in one action, neither is stored.
TEST_F(PlayerActionTest, AFaultBetweenPaymentAndLevelKeepsBoth) {
  {
    auto action = player_->BeginAction();
    ASSERT_TRUE(player_->PayCoin(40));
    disk_.Set(FaultyDisk::State::Dead);
    player_->AddPlayerUpgradeAntNumberId();
  }
  disk_.Set(FaultyDisk::State::Healthy);
  const PlayerEntity p = StoredPlayer();
  EXPECT_EQ(p.Coin, 100);
  EXPECT_EQ(p.PlayerUpgradeAntNumberId, 0);
  EXPECT_TRUE(live_->model.GetSaveStatus().Behind);
}

// An action is one commit: a disk that takes exactly one more commit stores the payment and the level
// together. Nested actions join the outermost; an action that changes nothing writes nothing.
TEST_F(PlayerActionTest, AnActionIsOneCommit) {
  disk_.DieAfterSyncs(1);
  {
    auto action = player_->BeginAction();
    {
      auto inner = player_->BeginAction();
      ASSERT_TRUE(player_->PayCoin(40));
    }
    EXPECT_EQ(StoredPlayer().Coin, 100) << "an inner action stored on its own";
    player_->AddPlayerUpgradeAntNumberId();
    player_->AddDiamond(3);
  }
  disk_.Set(FaultyDisk::State::Healthy);
  const PlayerEntity p = StoredPlayer();
  EXPECT_EQ(p.Coin, 60);
  EXPECT_EQ(p.PlayerUpgradeAntNumberId, 1);
  EXPECT_EQ(p.Diamond, 3);
  EXPECT_FALSE(live_->model.GetSaveStatus().Behind);

  // A refused payment in an action: nothing to store, so the dead disk is never asked.
  disk_.Set(FaultyDisk::State::Dead);
  {
    auto action = player_->BeginAction();
    EXPECT_FALSE(player_->PayCoin(1000));
  }
  EXPECT_EQ(disk_.RefusedWrites(), 0);
  EXPECT_EQ(live_->model.GetSaveStatus().FailedCount, 0);
}

}  // namespace
}  // namespace af
