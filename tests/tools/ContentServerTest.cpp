// content-server as a process: its first line names the port, it serves files under its root and
// nothing outside it, answers the server-time endpoint in the form the game decrypts, logs one line
// per request, and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/codec/Aes256Cbc.h"
#include "platform/codec/Base64.h"
#include "platform/storage/StorageTestSupport.h"
#include "tools/ToolTestSupport.h"

namespace af {
namespace {

using test::FixturePath;
using test::TempDir;
namespace fs = std::filesystem;

// A running content server; stopped with SIGTERM by Stop or at the end.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const std::string program = test::ToolPath("content-server").string();
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    out_ = fdopen(pipeFds[0], "r");
    char line[256];
    if (pid_ > 0 && out_ && fgets(line, sizeof line, out_)) firstLine_ = line;
    if (firstLine_.rfind("listening on ", 0) == 0) port_ = std::stoi(firstLine_.substr(13));
  }
  ~ServerProcess() {
    Stop();
    if (out_) fclose(out_);
  }

  int Port() const { return port_; }
  const std::string& FirstLine() const { return firstLine_; }
  // The exit code after SIGTERM, or -1 when it did not exit normally.
  int Stop() {
    if (pid_ <= 0) return exitCode_;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
  }
  // The rest of stdout, once stopped.
  std::string RestOfOutput() {
    std::string text;
    char buf[256];
    while (out_ && fgets(buf, sizeof buf, out_)) text += buf;
    return text;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string firstLine_;
  int port_ = 0;
  int exitCode_ = -1;
};

class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "master/prd");
    std::ofstream(root_ / "master/prd/version.json.encrypted.zip", std::ios::binary) << "zip bytes";
    std::ofstream(dir_ / "secret.txt") << "outside the root";
    fs::create_symlink(dir_ / "secret.txt", root_ / "link-out");
  }
  std::vector<std::string> Args(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"--root", root_.string(), "--port",
                                     "0",      "--keys",       FixturePath("keys.test.json").string(),
                                     "--log",  log_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  TempDir dir_{"content-server"};
  fs::path root_ = dir_ / "content";
  fs::path log_ = dir_ / "server.log";
};

TEST_F(ContentServerTest, ServesFilesUnderTheRootOnly) {
  ServerProcess server(Args());
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  httplib::Client client("127.0.0.1", server.Port());

  auto file = client.Get("/master/prd/version.json.encrypted.zip?t=1700000000");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "zip bytes");

  const std::pair<const char*, int> refused[] = {
      {"/master/prd/game.json.encrypted.zip", 404}, {"/master", 404},   {"/../secret.txt", 403},
      {"/master/%2e%2e/%2e%2e/secret.txt", 403},    {"/link-out", 404},
  };
  for (const auto& [path, status] : refused) {
    auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, status) << path;
    EXPECT_EQ(res->body.find("outside the root"), std::string::npos) << path;
  }
}

TEST_F(ContentServerTest, AnswersTheServerTimeInTheFormTheGameDecrypts) {
  for (bool maintenance : {false, true}) {
    ServerProcess server(
        Args(maintenance ? std::vector<std::string>{"--maintenance"} : std::vector<std::string>{}));
    ASSERT_GT(server.Port(), 0) << server.FirstLine();
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Get("/api/fst");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const auto answer = nlohmann::json::parse(res->body);
    EXPECT_EQ(answer["mn"], maintenance ? 1 : 0);

    const auto keys = nlohmann::json::parse(test::ReadText(FixturePath("keys.test.json")));
    auto cipher = Base64::Decode(answer["st"].get<std::string>());
    ASSERT_TRUE(cipher) << cipher.Error();
    auto plain = Aes256Cbc::DecryptHex(keys["ServerTimeKey"].get<std::string>(),
                                       keys["ServerTimeIV"].get<std::string>(), cipher.Value());
    ASSERT_TRUE(plain) << plain.Error();
    // Decimal UTC seconds: close to our own clock, not shifted by hours, not in milliseconds.
    const std::string text = ToText(plain.Value());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_LT(std::llabs(std::stoll(text) - now), 600) << text;
  }
}

TEST_F(ContentServerTest, LogsEachRequestWithoutItsQueryAndStopsCleanly) {
  ServerProcess server(Args());
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  {
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_TRUE(client.Get("/master/prd/version.json.encrypted.zip?t=42"));
    ASSERT_TRUE(client.Get("/master/prd/missing.zip"));
    ASSERT_TRUE(client.Get("/api/fst"));
  }
  // Each line is flushed as it is written, so the log fills while the server still runs; a line may
  // follow its answer by a moment.
  std::string log;
  for (int i = 0; i < 5000 && std::count(log.begin(), log.end(), '\n') < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log = test::ReadText(log_);
  }
  EXPECT_EQ(log,
            "GET /master/prd/version.json.encrypted.zip 200\n"
            "GET /master/prd/missing.zip 404\n"
            "GET /api/fst 200\n");
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ContentServerTest, LogsToStdoutAfterTheFirstLineWithoutALogFile) {
  ServerProcess server(
      {"--root", root_.string(), "--port", "0", "--keys", FixturePath("keys.test.json").string()});
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  {
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_TRUE(client.Get("/master/prd/version.json.encrypted.zip"));
  }
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_EQ(server.RestOfOutput(), "GET /master/prd/version.json.encrypted.zip 200\n");
}

TEST_F(ContentServerTest, RefusesAMissingRoot) {
  auto run = test::RunTool("content-server", {"--root", (dir_ / "nowhere").string(), "--port", "0"});
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_EQ(run.Out.find("listening on"), std::string::npos);
}

}  // namespace
}  // namespace af
