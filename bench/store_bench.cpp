// The player-row save: the 47-column single-row update of "player_info" in its own transaction, as
// every coin credit stores it. Measured on the one open connection the game keeps, under each journal
// and sync setting we considered, beside the cost of opening and keying the file for every save (open +
// key + the same update + close), which is what a connection per operation would cost. The key is a
// passphrase like the key file's, so each open runs the full key derivation. Run with
//   antfeast_bench --benchmark_filter=PlayerRowSave
// and keep the medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/PlayerStore.h"
#include "data/ZnDataManagerModel.h"
#include "data/player/PlayerDAO.h"
#include "platform/core/Log.h"
#include "platform/storage/SqlCipherDatabase.h"

namespace {

using namespace af;

constexpr std::string_view kKey = "antfeast-bench-passphrase";

// A fresh data directory for one benchmark, removed afterwards. It lies on the same disk as the real
// data directory would, so the syncs cost what they cost there.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "antfeast-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

SqlCipherDatabase::Options OptionsFor(int64_t setting) {
  SqlCipherDatabase::Options o;
  switch (setting) {
    case 0:
      o = {SqlCipherDatabase::JournalMode::Wal, SqlCipherDatabase::Synchronous::Full};
      break;
    case 1:
      o = {SqlCipherDatabase::JournalMode::Wal, SqlCipherDatabase::Synchronous::Normal};
      break;
    default:
      o = {SqlCipherDatabase::JournalMode::Delete, SqlCipherDatabase::Synchronous::Full};
      break;
  }
  return o;
}

const char* NameOf(int64_t setting) {
  return setting == 0 ? "wal/full (the game's)" : setting == 1 ? "wal/normal" : "rollback journal/full";
}

void BM_PlayerRowSave_OpenConnection(benchmark::State& state) {
  Log::SetEnabled(false);
  BenchDir dir;
  PlayerStore store;
  ZnDataManagerModel model;
  if (!store.Open(dir.Path(), kKey, OptionsFor(state.range(0))).Ok() || !store.InitPlayerDAO(model).Ok()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int32_t coin = 0;
  for (auto _ : state) {
    model.PlayerEntity.Value().Coin = ++coin;
    if (model.SavePlayerEntity() != 0) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  state.SetLabel(NameOf(state.range(0)));
}
BENCHMARK(BM_PlayerRowSave_OpenConnection)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_PlayerRowSave_OpenAndKeyPerOperation(benchmark::State& state) {
  Log::SetEnabled(false);
  BenchDir dir;
  ZnDataManagerModel model;
  {
    PlayerStore store;
    if (!store.Open(dir.Path(), kKey).Ok() || !store.InitPlayerDAO(model).Ok()) {
      state.SkipWithError("cannot open the store");
      return;
    }
  }
  PlayerEntity row = model.PlayerEntity.Peek();
  SqlCipherDatabase db;
  PlayerDAO dao;
  dao.SetDatabase(&db);
  dao.TableName = PlayerEntity::TableName;
  dao.InitPlayerColumn();
  const auto file = PlayerStore::DatabasePath(dir.Path());
  for (auto _ : state) {
    ++row.Coin;
    if (db.Open(file, kKey) != SqlCipherDatabase::kOk || dao.UpdateDataByEntity(1, row) != 0) {
      state.SkipWithError("the save failed");
      break;
    }
    db.Close();
  }
  state.SetLabel("open + key + update + close, wal/full");
}
BENCHMARK(BM_PlayerRowSave_OpenAndKeyPerOperation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace
