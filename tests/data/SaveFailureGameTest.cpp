// The whole game on a disk that fills up or dies: the player is told once that progress cannot be
// saved and the run report says the stored state is behind; once there is space the next save stores
// everything, which a restart then shows. A purchase is one commit, so a disk that dies right after the
// first commit of it keeps the payment and the level together. A database of no bytes after an earlier
// start is a spoiled save; on a first start it is a new player.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/RunReport.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "boot/BootTrace.h"
#include "data/FaultyDisk.h"
#include "data/PlayerStore.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManager.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "progression/UpgradeLine.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"
#include "ui/CommonPopup.h"
#include "ui/ErrorPopupManager.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

using store_test::FaultyDisk;

struct Progress {
  int32_t Coin, Diamond, StageOrder, StageProgress;
  int32_t Levels[7];
  bool operator==(const Progress&) const = default;
};

Progress ProgressOf(const PlayerEntity& p) {
  return {p.Coin,
          p.Diamond,
          p.PlayerStageOrderId,
          p.PlayerStageProgress,
          {p.PlayerUpgradeAntNumberId, p.PlayerUpgradeAntScaleId, p.PlayerUpgradeAntAnimationId,
           p.PlayerUpgradePlayerSpeedId, p.PlayerUpgradePlayerCapacityId, p.PlayerUpgradeTrolleySpeedId,
           p.PlayerUpgradeTrolleyCapacityId}};
}

std::string Describe(const Progress& p) {
  std::string s = "coin " + std::to_string(p.Coin) + ", diamond " + std::to_string(p.Diamond) + ", stage " +
                  std::to_string(p.StageOrder) + ", progress " + std::to_string(p.StageProgress) + ", levels";
  for (int32_t l : p.Levels) s += " " + std::to_string(l);
  return s;
}

nlohmann::json SaveReport() {
  return nlohmann::json::parse(RunReport::Build(AppOptions{}, 0))["save"];
}

class SaveFailureGame : public test::GameFixture {
 protected:
  FaultyDisk disk_;
};

TEST_F(SaveFailureGame, AFullDiskDuringPlayIsToldOnceAndTheNextSaveWithSpaceStoresEverything) {
  Boot(/*autoplay=*/true);
  Seconds(20);
  ZnDataManagerModel& m = GD::M();
  ASSERT_EQ(m.GetSaveStatus().FailedCount, 0);
  EXPECT_EQ(SaveReport()["stored_behind"], false);

  disk_.Set(FaultyDisk::State::Full);
  const Progress before = ProgressOf(m.PlayerEntity.Peek());
  Seconds(60);
  const auto& status = m.GetSaveStatus();
  ASSERT_GE(status.FailedCount, 2) << "the bot's play saved too little to see";
  EXPECT_EQ(status.FailureRuns, 1);
  ASSERT_NE(ProgressOf(m.PlayerEntity.Peek()), before) << "nothing was played on the full disk";

  auto* errors = ErrorPopupManager::Instance();
  ASSERT_NE(errors, nullptr);
  CommonPopup* popup = errors->CurrentSaveError();
  ASSERT_NE(popup, nullptr) << "a failed save went unmentioned";
  EXPECT_EQ(popup->Title, ErrorPopupManager::kStorageFullTitle);
  EXPECT_EQ(popup->Desc, ErrorPopupManager::kStorageFullWord);
  // Told once: one popup on screen for the whole run of failures.
  EXPECT_EQ(ZnPopupManager::Instance()->PopupCount(), 1);
  const auto report = SaveReport();
  EXPECT_EQ(report["stored_behind"], true);
  EXPECT_EQ(report["failed_count"], status.FailedCount);
  EXPECT_EQ(report["last_error"], "database or disk is full");

  // Space is back; the game's next save catches up on its own.
  disk_.Set(FaultyDisk::State::Healthy);
  for (int i = 0; i < 60 * 30 && m.GetSaveStatus().Behind; ++i) Frames(1);
  ASSERT_FALSE(m.GetSaveStatus().Behind) << "no save caught up within a minute";
  EXPECT_EQ(SaveReport()["stored_behind"], false);
  const Progress inMemory = ProgressOf(m.PlayerEntity.Peek());

  Boot();
  const Progress stored = ProgressOf(GD::M().PlayerEntity.Peek());
  EXPECT_EQ(stored, inMemory) << "stored: " << Describe(stored) << "\nin memory: " << Describe(inMemory);
}

TEST_F(SaveFailureGame, APurchaseIsOneCommit) {
  Boot();
  PlayerService& player = Service::Player();
  player.AddCoin(100'000);
  const UpgradeLine line(UpgradeLine::Type::AntNumber);
  const int32_t level = line.Level();
  const int32_t cost = line.NextCost();
  const int32_t coins = player.Coin();
  ASSERT_GT(cost, 0);

  // The disk takes one more commit and then nothing, as if the process were killed right after it.
  disk_.DieAfterSyncs(1);
  disk_.HealOnNextOpen();
  ASSERT_TRUE(line.Buy());
  ASSERT_EQ(disk_.Now(), FaultyDisk::State::Dead) << "the purchase was not committed";

  Boot();
  const PlayerEntity& p = GD::M().PlayerEntity.Peek();
  EXPECT_EQ(p.Coin, coins - cost);
  EXPECT_EQ(p.PlayerUpgradeAntNumberId, level + 1);
}

// The payout of the carried load and the move to the next stage order are one commit too: a disk that
// dies right after the change's first commit keeps the stage's progress reset and the order moved on
// together, never a reset progress on the old order.
TEST_F(SaveFailureGame, AStageChangeIsOneCommit) {
  Boot();
  PlayerService& player = Service::Player();
  player.SetPlayerStageProgress(8);
  const int32_t coins = player.Coin();

  disk_.DieAfterSyncs(1);
  disk_.HealOnNextOpen();
  Presenter()->ChangeStage(GlobalAntEnum::TransitionScene::Next);
  ASSERT_EQ(disk_.Now(), FaultyDisk::State::Dead) << "the stage change was not committed";

  Boot();
  const PlayerEntity& p = GD::M().PlayerEntity.Peek();
  EXPECT_EQ(p.PlayerStageOrderId, 2);
  EXPECT_EQ(p.PlayerStageProgress, 0);
  EXPECT_EQ(p.Coin, coins);
}

// Starts the app over `dir` and runs the boot as far as it goes.
std::unique_ptr<GameApp> StartApp(const std::filesystem::path& dir) {
  AppOptions o;
  o.Headless = true;
  o.DataDir = dir.string();
  o.Network = true;
  auto app = std::make_unique<GameApp>(o);
  EXPECT_EQ(app->Start(), "");
  for (int i = 0; i < 300 && SceneManager::ActiveSceneName() != "InGame"; ++i) MainLoop::Get().RunFrame();
  return app;
}

TEST(ZeroLengthDatabase, IsASpoiledSaveAfterAnEarlierStartAndANewPlayerOnTheFirst) {
  struct Case {
    const char* what;
    bool earlierStart;
    bool spoiled;
  } cases[] = {{"after an earlier start", true, true}, {"on the first start", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store_test::TempDir dir;
    const auto db = PlayerStore::DatabasePath(dir.Path());
    if (c.earlierStart) {
      auto first = StartApp(dir.Path());
      ASSERT_EQ(SceneManager::ActiveSceneName(), "InGame");
      Service::Player().AddCoin(50);
    }
    // The file of no bytes, and nothing beside it that could hold the rows.
    std::filesystem::remove(db.string() + "-wal");
    std::filesystem::remove(db.string() + "-shm");
    store_test::WriteBytes(db, "");

    auto app = StartApp(dir.Path());
    const auto& trace = BootTrace::Get();
    if (c.spoiled) {
      EXPECT_EQ(trace.StoppedAt(), "store_error");
      auto* top = dynamic_cast<CommonPopup*>(ZnPopupManager::Instance()->Top());
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->Desc, "The save data could not be opened.");
      EXPECT_EQ(std::filesystem::file_size(db), 0u) << "the spoiled file was written";
    } else {
      EXPECT_TRUE(trace.Completed()) << trace.StoppedAt();
      EXPECT_EQ(GD::M().PlayerEntity.Peek().PlayerStageOrderId, 1);
      EXPECT_GT(std::filesystem::file_size(db), 0u);
    }
  }
}

}  // namespace
}  // namespace af
