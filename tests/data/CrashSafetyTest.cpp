// A process killed while it saves must never leave a broken or half-written save: a child process
// saves the player data in a loop, each save with values derived from one counter, and is killed at
// a random moment; after every kill the file must pass the integrity check and hold one of the states
// the child saved, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "data/DataReader.h"
#include "data/PlayerStore.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"

namespace af {
namespace {

using namespace store_test;

constexpr int kRounds = 150;
constexpr int kSkinRows = 20;
constexpr int64_t kStampBase = 5'000'000'000;

// The child: opens its own connection (a connection never crosses a fork), tells the parent once its
// first save is stored, and saves until it is killed. Never returns.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dataDir, int readyFd) {
  Log::SetEnabled(false);
  PlayerStore store;
  ZnDataManagerModel model;
  if (!store.Open(dataDir, kFastKey).Ok() || !store.InitPlayerDAO(model).Ok()) _exit(2);
  DataReader(store).CachePlayerData(model);
  bool told = false;
  for (int32_t i = model.PlayerEntity.Peek().Coin + 1;; ++i) {
    PlayerEntity& p = model.PlayerEntity.Value();
    p.Coin = i;
    p.Diamond = 2 * i;
    p.GameStartedAt = kStampBase + i;
    p.PlayerName = "save " + std::to_string(i);
    // Every skin row carries the counter, so a list written in part would show two values.
    std::vector<PlayerSkinEntity> skins;
    for (int32_t id = 1; id <= kSkinRows; ++id) {
      PlayerSkinEntity s;
      s.Id = id;
      s.SkinId = i;
      skins.push_back(s);
    }
    model.PlayerSkinList.Value() = skins;
    if (model.SavePlayerData() != 0) _exit(3);
    if (!told) {
      const char byte = 1;
      if (write(readyFd, &byte, 1) != 1) _exit(4);
      told = true;
    }
  }
}

TEST(CrashSafety, AKilledSaveLeavesASoundFileHoldingASavedState) {
  TempDir dir;
  {
    PlayerStore store;
    ZnDataManagerModel model;
    ASSERT_TRUE(store.Open(dir.Path(), kFastKey).Ok());
    ASSERT_TRUE(store.InitPlayerDAO(model).Ok());
  }
  const auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20'000);

  int32_t lastCoin = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(dir.Path(), fds[1]);
    }
    close(fds[1]);
    char byte = 0;
    const bool childSaved = read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    if (childSaved) usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(childSaved) << "the child stopped before its first save, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself, status " << status;

    PlayerStore store;
    ZnDataManagerModel model;
    const StoreResult opened = store.Open(dir.Path(), kFastKey);
    ASSERT_TRUE(opened.Ok()) << opened.Message;
    ASSERT_EQ(store.Database().IntegrityCheck(), "ok");
    ASSERT_TRUE(store.InitPlayerDAO(model).Ok());
    const PlayerEntity& p = model.PlayerEntity.Peek();
    // The first save was stored before the child said so; later ones may or may not have been.
    ASSERT_GT(p.Coin, lastCoin);
    EXPECT_EQ(p.Diamond, 2 * p.Coin);
    EXPECT_EQ(p.GameStartedAt, kStampBase + p.Coin);
    EXPECT_EQ(p.PlayerName, "save " + std::to_string(p.Coin));

    DataReader(store).CachePlayerData(model);
    const auto& skins = model.PlayerSkinList.ReusableCache();
    ASSERT_EQ(skins.size(), static_cast<std::size_t>(kSkinRows));
    // The player row and the list are one commit, so the list holds the counter of the same save.
    const int32_t listValue = skins.front().SkinId;
    EXPECT_EQ(listValue, p.Coin) << "the player data of one save were stored apart";
    for (const auto& s : skins) ASSERT_EQ(s.SkinId, listValue) << "a list was written in part";
    lastCoin = p.Coin;
  }
}

}  // namespace
}  // namespace af
