// The whole master load of the default content, as a start that downloads both masters does it:
// unzip and unscramble each file, parse and check it, build the column lists, and replace its tables
// in one transaction on the open connection. Beside it, in the same run, the cost of one open and
// key derivation of the database, which a connection per operation would pay for every write. Run with
//   antfeast_bench --benchmark_filter='MasterLoad|OpenAndKey'
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/PlayerStore.h"
#include "data/master/MasterLoader.h"
#include "data/master/MasterParser.h"
#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"

namespace {

using namespace af;

constexpr std::string_view kKey = "antfeast-bench-passphrase";
constexpr uint8_t kScramble = 90;  // the development build's constant

std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "antfeast-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_MasterLoad(benchmark::State& state) {
  Log::SetEnabled(false);
  const auto content = AppPaths::AssetsDir().parent_path() / "content" / "master" / "prd";
  const auto version = ReadBytes(content / "version.json.encrypted.zip");
  const auto game = ReadBytes(content / "1.0.0_and_game.json.encrypted.zip");
  if (version.empty() || game.empty()) {
    state.SkipWithError("the built content is missing; build the project first");
    return;
  }
  const auto dir = TempDir();
  PlayerStore store;
  if (!store.Open(dir, kKey)) {
    state.SkipWithError("cannot open the database");
    return;
  }
  MasterLoader loader({"", kScramble, 30}, nullptr);
  size_t tables = 0, rows = 0;
  for (auto _ : state) {
    for (const auto* body : {&version, &game}) {
      auto text = loader.GetUnzipData(*body);
      auto parsed =
          MasterParser::Parse(text.Value(), body == &version ? MasterKind::Version : MasterKind::Game);
      if (!parsed.Ok || store.GetBaseDAO("").ReplaceTables(parsed.Document.Tables) != 0) {
        state.SkipWithError("the master load failed");
        break;
      }
      tables = parsed.Document.Tables.size();
      rows = 0;
      for (const auto& t : parsed.Document.Tables) rows += RowCount(t);
    }
  }
  state.counters["game_tables"] = static_cast<double>(tables);
  state.counters["game_rows"] = static_cast<double>(rows);
  store.Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MasterLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Open, key (the full key derivation), read one row, close: what every operation would cost
// without the one connection of the run.
void BM_OpenAndKeyPerOperation(benchmark::State& state) {
  Log::SetEnabled(false);
  const auto dir = TempDir();
  {
    PlayerStore store;
    if (!store.Open(dir, kKey)) {
      state.SkipWithError("cannot open the database");
      return;
    }
    store.GetBaseDAO("").ExecuteQuery("CREATE TABLE t (id INTEGER PRIMARY KEY NOT NULL);");
    store.Close();
  }
  for (auto _ : state) {
    PlayerStore store;
    store.Open(dir, kKey);
    benchmark::DoNotOptimize(store.GetBaseDAO("t").GetAllData());
    store.Close();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenAndKeyPerOperation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
