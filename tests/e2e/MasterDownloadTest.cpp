// The game's master load against a real content server: a fresh install, a second start, a change
// of environment, and every kind of bad download.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/codec/Bytes.h"
#include "platform/codec/Scramble.h"
#include "platform/codec/ZipArchive.h"
#include "platform/storage/FileBytes.h"
#include "support/ChildProcess.h"

namespace af {
namespace {

namespace fs = std::filesystem;
using af::testing::BuiltProgram;
using af::testing::ReadFile;

class MasterDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::temp_directory_path() / ("antfeast-master-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
    data_ = work_ / "data";
  }
  void TearDown() override { fs::remove_all(work_); }

  // Runs the game headless to its report.
  nlohmann::json RunGame(const std::string& contentUrl, std::vector<std::string> extra = {}) {
    const auto report = work_ / "report.json";
    fs::remove(report);
    std::vector<std::string> args = {"--headless",   "--network",     "online",       "--frames",
                                     "300",          "--content-url", contentUrl,     "--data-dir",
                                     data_.string(), "--report",      report.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(af::testing::RunToEnd(BuiltProgram("antfeast"), args, work_ / "game-out.txt"), 0)
        << ReadFile(work_ / "game-out.txt");
    return nlohmann::json::parse(ReadFile(report));
  }

  // The whole database as SQL text, read with the sqlcipher client and the development key.
  std::string Dump() {
    const auto key = work_ / "key.txt";
    af::testing::RunToEnd(BuiltProgram("keyfile"),
                          {"--get", "DBKey", (BuiltProgram("assets") / "Data" / "Data.bytes").string()}, key);
    std::string k = ReadFile(key);
    while (!k.empty() && (k.back() == '\n' || k.back() == '\r')) k.pop_back();
    const auto script = work_ / "dump.sql";
    std::ofstream(script) << "PRAGMA key='" << k << "';\n.dump\n";
    const auto out = work_ / "dump.txt";
    const std::string cmd = "sqlcipher " + (data_ / "tmp.png").string() + " < " + script.string() + " > " +
                            out.string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return ReadFile(out);
  }

  fs::path work_, data_;
};

// The dump without the version tables: a good version master is written even when the game master
// that follows it is bad, so only the game tables and the player rows must stay as they were.
std::string WithoutVersionTables(const std::string& dump) {
  std::stringstream in(dump);
  std::string line, out;
  while (std::getline(in, line))
    if (line.find("\"version_info\"") == std::string::npos &&
        line.find("\"released_master\"") == std::string::npos)
      out += line + "\n";
  return out;
}

TEST_F(MasterDownload, FreshInstallSecondStartAndChangeOfEnvironment) {
  af::testing::ContentServer server(BuiltProgram("content"), work_);
  ASSERT_GT(server.Port(), 0);

  auto first = RunGame(server.BaseUrl());
  EXPECT_EQ(first["scene"], "InGame");
  EXPECT_EQ(first["master"]["env"], "prd");
  EXPECT_EQ(first["master"]["game_version"], 1);
  EXPECT_EQ(first["master"]["tables"].size(), 32u);
  EXPECT_GT(first["master"]["tables"]["stage_content"].get<int>(), 0);
  const std::string log1 = server.Log();
  EXPECT_NE(log1.find("/master/prd/version.json.encrypted.zip"), std::string::npos) << log1;
  EXPECT_NE(log1.find("/master/prd/1.0.0_and_game.json.encrypted.zip"), std::string::npos) << log1;

  // The file is a standard encrypted database: the client opens it with the key and finds it sound,
  // with the five player tables (the reward-item table waits for its first write) and every master table.
  const std::string dump = Dump();
  EXPECT_NE(dump.find("CREATE TABLE \"player_info\""), std::string::npos);
  EXPECT_NE(dump.find("CREATE TABLE \"parameter\""), std::string::npos);
  EXPECT_EQ(dump.find("file is encrypted or is not a database"), std::string::npos) << dump.substr(0, 300);
  // A new player owns the initial row and is given the default skin and item, worn.
  EXPECT_NE(dump.find("INSERT INTO \"player_skin\" VALUES(1,0);"), std::string::npos);
  EXPECT_NE(dump.find("INSERT INTO \"player_skin\" VALUES(2,2);"), std::string::npos);
  EXPECT_NE(dump.find("INSERT INTO \"player_skin\" VALUES(3,3);"), std::string::npos);
  EXPECT_NE(dump.find("INSERT INTO \"player_analytics\" VALUES(1,0,0,0,1,"), std::string::npos);
  // The analytics events, in their order, one JSON line each.
  const std::string events = ReadFile(data_ / "events.jsonl");
  const auto launch = events.find(R"("event":"LaunchApp")");
  const auto loaded = events.find(R"("event":"CompleteDownloadingMaster")");
  ASSERT_NE(launch, std::string::npos) << events;
  ASSERT_NE(loaded, std::string::npos) << events;
  EXPECT_LT(launch, loaded);

  // Unchanged master data: only the version master is fetched.
  auto second = RunGame(server.BaseUrl());
  EXPECT_EQ(second["scene"], "InGame");
  const std::string log2 = server.Log().substr(log1.size());
  EXPECT_NE(log2.find("version.json.encrypted.zip"), std::string::npos) << log2;
  EXPECT_EQ(log2.find("_and_game.json"), std::string::npos) << log2;
  // Nothing more is granted; the start is counted.
  const std::string dump2 = Dump();
  EXPECT_EQ(dump2.find("INSERT INTO \"player_skin\" VALUES(4,"), std::string::npos);
  EXPECT_NE(dump2.find("INSERT INTO \"player_analytics\" VALUES(1,0,0,0,2,"), std::string::npos);

  // Another environment from the remote configuration: its game master is fetched afresh.
  const auto remote = work_ / "remote.json";
  std::ofstream(remote) << R"({"masterEnv": "testA"})";
  auto third = RunGame(server.BaseUrl(), {"--remote-config", remote.string()});
  EXPECT_EQ(third["scene"], "InGame");
  EXPECT_EQ(third["master"]["env"], "testA");
  const std::string log3 = server.Log().substr(log1.size() + log2.size());
  EXPECT_NE(log3.find("/master/testA/version.json.encrypted.zip"), std::string::npos) << log3;
  EXPECT_NE(log3.find("/master/testA/game.json.encrypted.zip"), std::string::npos) << log3;
}

// A master file as the server would hold it: the JSON scrambled with the build's constant, zipped.
std::string Packed(const std::string& json, uint8_t key = 90) {
  auto scrambled = Scramble::Apply(json, key);
  auto zip = ZipArchive::WriteSingleEntry("master.json", AsBytes(scrambled.Value()));
  return ToText(zip.Value());
}

std::string VersionMaster(int releaseVersion) {
  return R"({"gameMaster":{"version_info":[)"
         R"({"a":"id","b":"min_version_ios","c":"min_version_android","d":"force_update_link_ios","e":"force_update_link_android","f":"every_time_update"},)"
         R"({"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL","c":"TEXT NOT NULL","d":"TEXT NOT NULL","e":"TEXT NOT NULL","f":"INTEGER NOT NULL"},)"
         R"({"a":1,"b":"1.0.0","c":"1.0.0","d":"https://x.invalid/i","e":"https://x.invalid/a","f":0}],)"
         R"("released_master":[{"a":"id","b":"app_version","c":"ios_master_version","d":"android_master_version"},)"
         R"({"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL","c":"INTEGER NOT NULL","d":"INTEGER NOT NULL"},)"
         R"({"a":1,"b":"1.0.0","c":)" +
         std::to_string(releaseVersion) + R"(,"d":)" + std::to_string(releaseVersion) + "}]}}";
}

TEST_F(MasterDownload, EveryBadDownloadEndsInTheOfflinePopupAndChangesNothing) {
  // A good first start fills the database.
  {
    af::testing::ContentServer server(BuiltProgram("content"), work_);
    ASSERT_EQ(RunGame(server.BaseUrl())["scene"], "InGame");
  }
  const std::string before = Dump();
  const std::string beforeGame = WithoutVersionTables(before);
  ASSERT_NE(before.find("INSERT INTO"), std::string::npos);

  const std::string header =
      R"({"a":"id","b":"name"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL"})";
  auto game = [&](const std::string& tables) { return Packed(R"({"gameMaster":{)" + tables + "}}"); };
  struct Case {
    std::string name;
    int status;
    std::string version;  // the version master's body
    std::string game;     // the game master's body ("" = not served)
  } cases[] = {
      {"http-500", 500, "oops", ""},
      {"missing-file", 404, "", ""},
      {"empty-body", 200, "", ""},
      {"not-a-zip", 200, "PK but not really a zip archive", ""},
      {"empty-zip", 200, "PK\x05\x06" + std::string(18, '\0'), ""},
      {"wrong-scrambling", 200, Packed(VersionMaster(2), 91), ""},
      {"not-json", 200, Packed("{\"gameMaster\": [1, 2"), ""},
      {"no-game-master", 200, Packed(R"({"master":{}})"), ""},
      // The version master is good and asks for a new game master, which is bad.
      {"short-header", 200, Packed(VersionMaster(2)), game(R"("food":[{"a":"id","b":"name"}])")},
      {"wider-row", 200, Packed(VersionMaster(2)),
       game(R"("food":[)" + header + R"(,{"a":1,"b":"x","c":"y"}])")},
      {"value-does-not-fit", 200, Packed(VersionMaster(2)),
       game(R"("food":[)" + header + R"(,{"a":"x","b":"y"}])")},
      {"player-table", 200, Packed(VersionMaster(2)),
       game(R"("player_info":[)" + header + R"(,{"a":1,"b":"x"}])")},
  };

  httplib::Server http;
  for (const auto& c : cases) {
    const std::string base = "/" + c.name + "/master/prd/";
    if (c.status == 404) continue;
    http.Get(base + "version.json.encrypted.zip", [&c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.version, "application/zip");
    });
    if (!c.game.empty())
      http.Get(base + "1.0.0_and_game.json.encrypted.zip",
               [&c](const httplib::Request&, httplib::Response& res) {
                 res.status = 200;
                 res.set_content(c.game, "application/zip");
               });
  }
  const int port = http.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto report = RunGame("http://127.0.0.1:" + std::to_string(port) + "/" + c.name);
    EXPECT_EQ(report["scene"], "Loading") << report["master"].dump();
    EXPECT_EQ(report["boot"]["stopped_at"], "offline");
    ASSERT_TRUE(report["popup"].is_object());
    EXPECT_EQ(report["popup"]["title"], "Error");
    EXPECT_EQ(report["popup"]["message"], "Network is unstable...");
    const std::string after = Dump();
    if (c.game.empty()) {
      EXPECT_TRUE(after == before) << "the stored tables or the player rows changed";
    } else {
      EXPECT_TRUE(WithoutVersionTables(after) == beforeGame) << "the game tables or the player rows changed";
    }
  }
  http.stop();
  serving.join();

  // No server at all: the port the test server had is closed now.
  const std::string lastStored = Dump();
  auto report = RunGame("http://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(report["boot"]["stopped_at"], "offline");
  ASSERT_TRUE(report["popup"].is_object());
  EXPECT_EQ(report["popup"]["message"], "Network is unstable...");
  EXPECT_TRUE(Dump() == lastStored);
}

// The committed prd game master as the build serves it, unpacked.
nlohmann::ordered_json ServedGameMaster() {
  auto bytes =
      FileBytes::Read(BuiltProgram("content") / "master" / "prd" / "1.0.0_and_game.json.encrypted.zip");
  EXPECT_TRUE(bytes) << bytes.Error();
  auto entry = ZipArchive::ReadFirstEntry(bytes.Value());
  auto text = Scramble::Apply(ToText(entry.Value()), 90);
  return nlohmann::ordered_json::parse(text.Value());
}

TEST_F(MasterDownload, AMeaninglessGameMasterIsRefusedKeepsTheStoredOneAndIsFetchedAgain) {
  {
    af::testing::ContentServer server(BuiltProgram("content"), work_);
    ASSERT_EQ(RunGame(server.BaseUrl())["master"]["game_version"], 1);
  }
  const std::string beforeGame = WithoutVersionTables(Dump());

  const nlohmann::ordered_json good = ServedGameMaster();
  ASSERT_TRUE(good["gameMaster"].contains("stage_content"));
  using Change = std::function<void(nlohmann::ordered_json&)>;
  const std::pair<std::string, Change> changes[] = {
      // Element 2 of a table is its first row; rows are keyed by column name.
      {"huge-block-count", [](auto& m) { m["stage_content"][2]["block_count"] = 100000; }},
      {"no-stage-rows", [](auto& m) { m["stage"].erase(m["stage"].begin() + 2, m["stage"].end()); }},
      {"no-stage-table", [](auto& m) { m.erase("stage"); }},
      {"order-of-a-missing-stage", [](auto& m) { m["stage_order"][2]["stage_id"] = 99; }},
      {"unknown-table", [](auto& m) { m["monsters"] = m["field"]; }},
  };
  std::map<std::string, std::string> served;  // path prefix -> game master body
  for (const auto& [name, change] : changes) {
    nlohmann::ordered_json bad = good;
    change(bad["gameMaster"]);
    served["/" + name] = Packed(bad.dump());
  }
  served["/good"] = Packed(good.dump());

  std::mutex lock;
  std::map<std::string, int> gameRequests;
  httplib::Server http;
  for (const auto& [prefix, body] : served) {
    http.Get(prefix + "/master/prd/version.json.encrypted.zip",
             [](const httplib::Request&, httplib::Response& res) {
               res.set_content(Packed(VersionMaster(2)), "application/zip");
             });
    http.Get(prefix + "/master/prd/1.0.0_and_game.json.encrypted.zip",
             [&, prefix = prefix, body = body](const httplib::Request&, httplib::Response& res) {
               std::lock_guard<std::mutex> hold(lock);
               ++gameRequests[prefix];
               res.set_content(body, "application/zip");
             });
  }
  const int port = http.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Two starts: the refused master leaves the stored game version, so the second asks again.
    for (int start = 1; start <= 2; ++start) {
      auto report = RunGame(base + "/" + name);
      EXPECT_EQ(report["scene"], "Loading") << report["master"].dump();
      EXPECT_EQ(report["boot"]["stopped_at"], "offline");
      ASSERT_TRUE(report["popup"].is_object());
      EXPECT_EQ(report["popup"]["message"], "Network is unstable...");
      EXPECT_TRUE(WithoutVersionTables(Dump()) == beforeGame) << "the game tables or the player rows changed";
    }
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(gameRequests["/" + name], 2);
  }

  // Good content served afterwards is fetched and stored with its version.
  auto report = RunGame(base + "/good");
  EXPECT_EQ(report["scene"], "InGame");
  EXPECT_EQ(report["master"]["game_version"], 2);
  EXPECT_EQ(report["master"]["tables"].size(), 32u) << "no unknown table was created";
  http.stop();
  serving.join();
}

}  // namespace
}  // namespace af
