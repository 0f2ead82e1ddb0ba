// content-server as a process: its first line names the port, it serves files under its root and
// nothing outside it, answers the server-time endpoint in the form the game decrypts, logs one line
// per request, and stops cleanly on SIGTERM; it keeps answering while hundreds of connections sit
// idle or trickle, times those out, and speaks plain HTTP/1.1 to a raw socket.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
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
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A raw loopback connection, for what a library client would not send. Every read stops at the
// caller's deadline, so a server that never answers fails the test instead of hanging it.
class RawConnection {
 public:
  // A failed connect leaves fd_ at -1, which Connected() reports, so callers check that before
  // they blame the server. The close-on-exec flag keeps the socket out of tools spawned later,
  // which could otherwise hold the connection open.
  explicit RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }
  // The object owns its descriptor; a copy would close the same number twice.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // Loops because send may accept only part of the bytes. MSG_NOSIGNAL turns a write to a closed
  // connection into a false result; without it SIGPIPE would end the whole test process.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // Whether the server has sent something or closed, within the wait.
  bool Readable(std::chrono::milliseconds wait) {
    // A hang-up or socket error also makes poll return a positive number, so true does not promise
    // data; the recv that follows tells the cases apart. A time-out returns 0 and reads as false.
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, static_cast<int>(wait.count())) > 0;
  }
  // All the server sends until it closes the connection; Closed() tells whether it did by the deadline.
  std::string ReadToEnd(Clock::time_point deadline) {
    std::string text;
    while (ReadSome(text, deadline)) {
    }
    return text;
  }
  // One whole answer (head and Content-Length body), or what came by the deadline.
  std::string ReadAnswer(Clock::time_point deadline) {
    std::string text;
    for (;;) {
      const std::size_t headEnd = text.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const std::size_t at = text.find("Content-Length: ");
        // `at < headEnd` covers two cases: a missing header gives npos, which is larger than any
        // position, and a match inside the body is ignored. Both count as length 0. The 16 is the
        // length of "Content-Length: ".
        const std::size_t length = at < headEnd ? std::stoul(text.substr(at + 16)) : 0;
        // The 4 is the blank line's "\r\n\r\n". With a head ending at 80 and a 9-byte body, 93
        // bytes are needed; bytes of a following answer, if already received, are returned too.
        if (text.size() >= headEnd + 4 + length) return text;
      }
      if (!ReadSome(text, deadline)) return text;
    }
  }
  bool Closed() const { return closed_; }

 private:
  // Appends one chunk. False means either that the deadline passed or that the connection ended;
  // only the second sets closed_.
  bool ReadSome(std::string& text, Clock::time_point deadline) {
    // The cast rounds down, so less than a millisecond left already counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= 0ms || !Readable(left)) return false;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // Zero is an orderly close and a negative result an error such as a reset; both are taken as
    // the server having ended the connection.
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int fd_ = -1;
  bool closed_ = false;
};

// The status codes of the answers in a stream of responses, in order.
std::vector<std::string> Statuses(const std::string& text) {
  std::vector<std::string> statuses;
  // The marker is nine characters long, so the code starts at `at + 9`: "HTTP/1.1 404 ..." gives
  // "404". The whole stream is searched, bodies included, which works while no served body
  // contains the marker.
  for (std::size_t at = text.find("HTTP/1.1 "); at != std::string::npos; at = text.find("HTTP/1.1 ", at + 1))
    statuses.push_back(text.substr(at + 9, 3));
  return statuses;
}

// A running content server; stopped with SIGTERM by Stop or at the end.
class ServerProcess {
 public:
  // Starts the tool with its stdout on a pipe and waits for the first line, so that once the
  // constructor returns with a port the server can be connected to. On any failure the port stays
  // 0, which the tests assert against.
  explicit ServerProcess(std::vector<std::string> args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const std::string program = test::ToolPath("content-server").string();
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, so `all` must not change or go away before the spawn
    // call.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end; the read end is closed there, as only the
    // parent reads.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end: while it is open, a read after the server's exit
    // would never see the end of the output and would block.
    close(pipeFds[1]);
    out_ = fdopen(pipeFds[0], "r");
    char line[256];
    // Blocks until the server prints a line or exits, so no sleep is needed before connecting.
    if (pid_ > 0 && out_ && fgets(line, sizeof line, out_)) firstLine_ = line;
    // 13 is the length of "listening on ": the line "listening on 40123" gives port 40123, and
    // stoi stops at the line end.
    if (firstLine_.rfind("listening on ", 0) == 0) port_ = std::stoi(firstLine_.substr(13));
  }
  ~ServerProcess() {
    // The server is stopped and reaped first, so it can still write to the pipe while it shuts
    // down.
    Stop();
    if (out_) fclose(out_);
  }

  int Port() const { return port_; }
  const std::string& FirstLine() const { return firstLine_; }
  // The exit code after SIGTERM, or -1 when it did not exit normally.
  int Stop() {
    // A repeated call, such as the destructor's after a test's own Stop, returns the stored code.
    // Resetting pid_ below keeps a later signal from hitting another process that was given the
    // same id.
    if (pid_ <= 0) return exitCode_;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
  }
  // Ends a server that may not stop on SIGTERM.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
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
  // Lays out one file to serve and one secret beside the root, with a link inside the root that
  // leads to it. The tests try to reach the secret by path and by link and look for its text in
  // the answers.
  void SetUp() override {
    fs::create_directories(root_ / "master/prd");
    std::ofstream(root_ / "master/prd/version.json.encrypted.zip", std::ios::binary) << "zip bytes";
    std::ofstream(dir_ / "secret.txt") << "outside the root";
    fs::create_symlink(dir_ / "secret.txt", root_ / "link-out");
  }
  std::vector<std::string> Args(std::vector<std::string> extra = {}) const {
    // Port 0 lets the system pick a free port, so tests running side by side do not collide; the
    // real number comes from the first line. Extra options go last.
    std::vector<std::string> args = {"--root", root_.string(), "--port",
                                     "0",      "--keys",       FixturePath("keys.test.json").string(),
                                     "--log",  log_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // root_ and log_ are built from dir_, so it has to be declared first.
  TempDir dir_{"content-server"};
  fs::path root_ = dir_ / "content";
  fs::path log_ = dir_ / "server.log";
};

TEST_F(ContentServerTest, ServesFilesUnderTheRootOnly) {
  ServerProcess server(Args());
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  httplib::Client client("127.0.0.1", server.Port());

  // The query must not take part in the file lookup: no file of that name with "?t=..." exists.
  auto file = client.Get("/master/prd/version.json.encrypted.zip?t=1700000000");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "zip bytes");

  // A path that climbs out of the root, written plainly or percent-encoded, is expected to be 403.
  // A missing file, a directory and a link leading outside are 404, the same answer for all three.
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
  // Each round starts its own server, because the maintenance state is a start option.
  for (bool maintenance : {false, true}) {
    ServerProcess server(
        Args(maintenance ? std::vector<std::string>{"--maintenance"} : std::vector<std::string>{}));
    ASSERT_GT(server.Port(), 0) << server.FirstLine();
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Get("/api/fst");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const auto answer = nlohmann::json::parse(res->body);
    // `mn` is a number, 1 or 0, not a JSON boolean.
    EXPECT_EQ(answer["mn"], maintenance ? 1 : 0);

    // The key and IV come from the same fixture file that the server was started with, so both
    // sides agree.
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
    // Ten minutes leave room for a slow machine, yet an offset of one time zone hour is 3600
    // seconds and fails, as does a value in milliseconds.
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
  // Stops as soon as three lines are there, and gives up after 5000 waits of a millisecond, so a
  // missing line fails the comparison below instead of hanging.
  for (int i = 0; i < 5000 && std::count(log.begin(), log.end(), '\n') < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log = test::ReadText(log_);
  }
  // Comparing the whole text also catches a kept query, a changed order and any extra line.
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
  // Has to come before RestOfOutput, which reads until the server's end of the pipe is closed.
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_EQ(server.RestOfOutput(), "GET /master/prd/version.json.encrypted.zip 200\n");
}

TEST_F(ContentServerTest, AnswersRawRequestsOnOneConnectionInOrder) {
  ServerProcess server(Args());
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  const std::string file = "/master/prd/version.json.encrypted.zip";
  // Every case must end with the server closing the connection, by request, by HTTP/1.0 or after
  // an error, since the loop reads to the close. In the POST case the next request follows the
  // 5-byte body directly; if the body were not skipped, the server would see "helloGET" as a
  // method.
  const struct {
    const char* what;
    std::string request;
    std::vector<std::string> statuses;
  } cases[] = {
      {"HTTP/1.0 closes after one answer", "GET " + file + " HTTP/1.0\r\n\r\n", {"200"}},
      {"pipelined requests, the last one closing",
       "GET " + file +
           " HTTP/1.1\r\n\r\nGET /api/fst?t=1 HTTP/1.1\r\nHost: x\r\n\r\n"
           "GET /missing HTTP/1.1\r\nConnection: close\r\n\r\n",
       {"200", "200", "404"}},
      {"a body is skipped, other methods refused",
       "POST " + file + " HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET " + file +
           " HTTP/1.1\r\nConnection: close\r\n\r\n",
       {"405", "200"}},
      {"line ends before a request",
       "\r\n\r\nGET " + file + " HTTP/1.1\r\nConnection: close\r\n\r\n",
       {"200"}},
      {"HEAD", "HEAD " + file + " HTTP/1.1\r\nConnection: close\r\n\r\n", {"200"}},
      {"an encoded way out",
       "GET /master/%2E%2E/..%2Fsecret.txt HTTP/1.1\r\nConnection: close\r\n\r\n",
       {"403"}},
      {"no request line", "NOT A REQUEST LINE\r\n\r\n", {"400"}},
      {"no absolute path", "GET master/prd HTTP/1.1\r\n\r\n", {"400"}},
      {"HTTP/2", "GET " + file + " HTTP/2.0\r\n\r\n", {"505"}},
      {"a chunked body", "GET " + file + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {"501"}},
      {"a head too large",
       "GET " + file + " HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n",
       {"431"}},
  };
  // One deadline for all cases together, so a server that stops closing connections costs a minute
  // in total, not a minute per case.
  const auto deadline = Clock::now() + 60s;
  for (const auto& c : cases) {
    RawConnection connection(server.Port());
    ASSERT_TRUE(connection.Connected()) << c.what;
    ASSERT_TRUE(connection.Send(c.request)) << c.what;
    const std::string answer = connection.ReadToEnd(deadline);
    EXPECT_TRUE(connection.Closed()) << c.what;
    // Checks number and order at once: the pipelined case must give exactly 200, 200, 404.
    EXPECT_EQ(Statuses(answer), c.statuses) << c.what << "\n" << answer;
    EXPECT_EQ(answer.find("outside the root"), std::string::npos) << c.what;
    // HEAD must announce the length of "zip bytes", 9, yet send no body, so the answer ends at the
    // blank line.
    if (c.request.starts_with("HEAD")) {
      EXPECT_NE(answer.find("Content-Length: 9\r\n"), std::string::npos) << answer;
      EXPECT_TRUE(answer.ends_with("\r\n\r\n")) << answer;
    }
  }
}

TEST_F(ContentServerTest, ClosesSilentConnectionsAndAnswersTricklingOnes408) {
  // 0.2 seconds apply to a connection with no request begun, 0.5 seconds to a request that has
  // begun but is not complete.
  ServerProcess server(Args({"--keep-alive-timeout", "0.2", "--read-timeout", "0.5"}));
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  const auto deadline = Clock::now() + 60s;
  // Opened first and read last: it sends nothing at all, and must be closed without a single byte
  // of answer.
  RawConnection silent(server.Port());
  ASSERT_TRUE(silent.Connected());

  // Between requests a kept-alive connection gets the keep-alive time-out too.
  RawConnection kept(server.Port());
  ASSERT_TRUE(kept.Send("GET /master/prd/version.json.encrypted.zip HTTP/1.1\r\n\r\n"));
  const std::string answer = kept.ReadToEnd(deadline);
  EXPECT_TRUE(kept.Closed());
  // Just the one 200: running out of time between requests closes the connection without adding a
  // 408.
  EXPECT_EQ(Statuses(answer), std::vector<std::string>{"200"}) << answer;

  // A byte every 20 ms keeps any single read short; the request as a whole still runs out of time.
  RawConnection trickling(server.Port());
  // The head is left open inside a header value, so every later "a" extends that value and the
  // request never completes.
  ASSERT_TRUE(trickling.Send("GET /master/prd/version.json.encrypted.zip HTTP/1.1\r\nX-Slow: "));
  while (Clock::now() < deadline && !trickling.Readable(20ms)) trickling.Send("a");
  // The loop above ends once there is an answer or a close to read, so sending stops before this
  // collects the 408.
  const std::string late = trickling.ReadToEnd(deadline);
  EXPECT_TRUE(trickling.Closed());
  EXPECT_EQ(Statuses(late), std::vector<std::string>{"408"}) << late;

  EXPECT_EQ(silent.ReadToEnd(deadline), "");
  EXPECT_TRUE(silent.Closed());

  // The time-outs must concern only their own connections: a normal request afterwards is still
  // answered.
  httplib::Client client("127.0.0.1", server.Port());
  auto res = client.Get("/master/prd/version.json.encrypted.zip");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

TEST_F(ContentServerTest, PastTheConnectionCapANewConnectionClosesTheLongestWaiting) {
  // The keep-alive time lies far beyond the 60-second deadline, so a connection closed in this
  // test was closed for the cap and not for its age.
  ServerProcess server(Args({"--max-connections", "10", "--keep-alive-timeout", "300"}));
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  const auto deadline = Clock::now() + 60s;
  const std::string request = "GET /master/prd/version.json.encrypted.zip HTTP/1.1\r\n\r\n";
  // The first connection is known to the server (it was answered) before the others connect.
  std::vector<std::unique_ptr<RawConnection>> held;
  held.push_back(std::make_unique<RawConnection>(server.Port()));
  ASSERT_TRUE(held[0]->Send(request));
  // Reads exactly this answer and leaves the connection open, so any byte that arrives later would
  // show up in the check for the empty string below.
  ASSERT_EQ(Statuses(held[0]->ReadAnswer(deadline)), std::vector<std::string>{"200"});
  while (held.size() < 10) {
    held.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(held.back()->Connected());
  }

  // This is the eleventh connection, one above the cap of 10, so the server has to give one up to
  // answer it.
  httplib::Client client("127.0.0.1", server.Port());
  client.set_connection_timeout(30);
  client.set_read_timeout(30);
  auto res = client.Get("/master/prd/version.json.encrypted.zip");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  // The first connection has waited longest and must be the one closed, silently.
  EXPECT_EQ(held[0]->ReadToEnd(deadline), "");
  EXPECT_TRUE(held[0]->Closed());
  // The other nine have sent nothing so far; an answer now proves that only one connection was
  // given up.
  for (std::size_t i = 1; i < held.size(); ++i) {
    ASSERT_TRUE(held[i]->Send(request)) << i;
    EXPECT_EQ(Statuses(held[i]->ReadAnswer(deadline)), std::vector<std::string>{"200"}) << i;
  }
}

TEST_F(ContentServerTest, AnswersEveryRequestWhileHundredsOfConnectionsSitIdleOrTrickle) {
  // Time-outs far past the test's length: the idle connections stay open all through the load.
  ServerProcess server(Args({"--keep-alive-timeout", "300", "--read-timeout", "300"}));
  ASSERT_GT(server.Port(), 0) << server.FirstLine();
  const auto deadline = Clock::now() + 60s;
  const std::string file = "/master/prd/version.json.encrypted.zip";

  // 200 connections in all: half never send a byte during the load, half keep an unfinished
  // request going.
  std::vector<std::unique_ptr<RawConnection>> silent, trickling;
  for (int i = 0; i < 100; ++i) {
    silent.push_back(std::make_unique<RawConnection>(server.Port()));
    trickling.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(silent.back()->Connected() && trickling.back()->Connected());
    ASSERT_TRUE(trickling.back()->Send("GET " + file + " HTTP/1.1\r\nX-Slow: "));
  }
  std::atomic<bool> loadDone{false};
  // Until it is joined, this thread alone sends on the trickling connections; the main thread
  // finishes their requests only after the join, so the bytes cannot mix.
  std::thread trickler([&] {
    while (!loadDone) {
      for (auto& t : trickling) t->Send("a");
      std::this_thread::sleep_for(20ms);
    }
  });

  constexpr int kClients = 8;
  constexpr int kRequests = 1000;
  std::atomic<int> next{0};
  std::atomic<int> answered{0};
  std::mutex mutex;
  std::condition_variable allDone;
  int clientsDone = 0;
  std::string firstFailure;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.Port());
      // Even-numbered clients keep their connection and odd-numbered ones reconnect, so the load
      // tests accepting as well as reading.
      client.set_keep_alive(c % 2 == 0);  // half reuse one connection, half open one per request
      client.set_connection_timeout(30);
      client.set_read_timeout(30);
      // The shared counter hands out each index once, so the eight clients divide 1000 requests
      // between them however fast each is. Each client stops at its first index of 1000 or more.
      for (int i = next++; i < kRequests; i = next++) {
        // Every fourth request asks for the time: 250 of those and 750 for the file. Only the
        // file's body is compared, as the time's varies.
        const bool time = i % 4 == 0;
        auto res = client.Get(time ? "/api/fst" : file);
        if (res && res->status == 200 && (time || res->body == "zip bytes")) {
          ++answered;
        } else {
          // firstFailure is shared by the clients; the first to fail keeps its text, which later
          // explains a wrong count.
          std::lock_guard lock(mutex);
          if (firstFailure.empty())
            firstFailure =
                res ? std::to_string(res->status) + " " + res->body : httplib::to_string(res.error());
        }
      }
      // The count changes under the mutex, so the waiting thread cannot miss the last client
      // between its check and its sleep.
      std::lock_guard lock(mutex);
      ++clientsDone;
      allDone.notify_one();
    });
  }
  bool inTime = false;
  {
    std::unique_lock lock(mutex);
    // The predicate is tested before waiting and after each wake-up, so early finishers and
    // spurious wake-ups do no harm. On a time-out the result is false unless the last client
    // finished just then.
    inTime = allDone.wait_until(lock, deadline, [&] { return clientsDone == kClients; });
  }
  // All threads are joined before the assertion below. A failed ASSERT returns from the test, and
  // destroying a thread that is still joinable would terminate the process.
  loadDone = true;
  trickler.join();
  if (!inTime) server.Kill();  // the clients' requests fail at once then, so their threads end
  for (auto& t : clients) t.join();
  ASSERT_TRUE(inTime) << "the requests had not completed after 60 s";
  EXPECT_EQ(answered, kRequests) << firstFailure;

  // The held connections were open all along: each still gets its answer.
  for (auto& s : silent) ASSERT_TRUE(s->Send("GET " + file + " HTTP/1.1\r\nConnection: close\r\n\r\n"));
  // The first line end closes the X-Slow header that has been growing all along; the rest asks for
  // a close and completes the head.
  for (auto& t : trickling) ASSERT_TRUE(t->Send("\r\nConnection: close\r\n\r\n"));
  // All requests are sent before the first answer is read, so the server has 200 finished requests
  // to deal with together.
  for (auto* group : {&silent, &trickling})
    for (auto& connection : *group) {
      const std::string answer = connection->ReadToEnd(deadline);
      ASSERT_EQ(Statuses(answer), std::vector<std::string>{"200"}) << answer;
      EXPECT_TRUE(answer.ends_with("zip bytes")) << answer;
    }
}

TEST_F(ContentServerTest, RefusesAMissingRoot) {
  // The root named here is never created. Without the check the server would start and keep
  // running, so the exit code and the lack of a port line are both tested.
  auto run = test::RunTool("content-server", {"--root", (dir_ / "nowhere").string(), "--port", "0"});
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_EQ(run.Out.find("listening on"), std::string::npos);
}

}  // namespace
}  // namespace af
