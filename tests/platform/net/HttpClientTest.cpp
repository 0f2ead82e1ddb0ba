// The HTTP client against a real server on a loopback port: answers, error statuses, missing servers,
// time-outs, the body limit (announced and streamed), redirects, file addresses, cancelling by
// dropping the handle, and waiting from a routine polled by the main loop.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/CoreTestSupport.h"
#include "platform/net/HttpClient.h"

namespace af {
namespace {

namespace fs = std::filesystem;

// Polls until the request is done. The bound only keeps a broken client from hanging the suite.
bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
  // 20000 rounds of at least 1 ms give 20 seconds or more, longer than the 10 seconds for which
  // the slow handler can hold an answer.
  for (int i = 0; i < 20000 && !request.IsDone(); ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request.IsDone();
}

// A loopback port nothing listens on: bound to find a free one, and closed again.
int ClosedPort() {
  // The port in the address stays zero, so bind lets the system choose a free one and getsockname
  // writes that choice back into the same struct.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The socket structure holds the port in network byte order.
  return ntohs(address.sin_port);
}

// Runs a real server on its own thread for each test. The handlers run on the server's threads, so
// what they share with the test is either atomic or guarded by mutex_.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server_.Get("/status/404", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "application/octet-stream");
    });
    // No length announced: only counting the received bytes can stop it.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t offset, httplib::DataSink& sink) {
                                         // The offset counts the bytes already sent. At 512 bytes
                                         // a call, the stream ends after 16 chunks, or 8192 bytes.
                                         if (offset >= 8192) {
                                           sink.done();
                                           return true;
                                         }
                                         const std::string chunk(512, 'y');
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    server_.Get("/redirect",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Set before the wait, so a test can tell that its request has reached the handler and is
      // being held there.
      slowEntered_ = true;
      std::unique_lock lock(mutex_);
      // The predicate covers a release that came before the wait as well as spurious wake-ups. The
      // 10 seconds bound the wait if no release comes.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    // Bound here rather than on the thread, so port_ is known before a test builds an address from
    // it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void TearDown() override {
    {
      // The flag changes under the lock so a handler between checking it and going to sleep can't
      // miss the notification. Release comes before stop and join, because a handler still held in
      // /slow would delay the join.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> slowEntered_{false};
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by mutex_. Once true, /slow answers without waiting.
  bool release_ = false;
};

TEST_F(HttpClientTest, DeliversTheBodyAndStatusOfAnAnswer) {
  HttpClient client;
  // The server matches its routes on the path alone, so the query doesn't keep this from reaching
  // /hello.
  auto request = client.Get(Url("/hello?t=123"), 30);
  EXPECT_FALSE(request.IsDone()) << "the transfer runs only in Poll";
  ASSERT_TRUE(PollUntilDone(client, request));
  EXPECT_TRUE(request.Succeeded()) << request.Error();
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(ToText(request.Body()), "hello");
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, FollowsARedirect) {
  HttpClient client;
  auto request = client.Get(Url("/redirect"), 30);
  ASSERT_TRUE(PollUntilDone(client, request));
  EXPECT_TRUE(request.Succeeded()) << request.Error();
  EXPECT_EQ(ToText(request.Body()), "hello");
}

TEST_F(HttpClientTest, ReportsAnErrorStatusAsAFailureWithItsCode) {
  HttpClient client;
  // An answer with a body and one without must both fail, keep their code and name it in the error
  // text.
  for (long code : {500L, 404L}) {
    auto request = client.Get(Url("/status/" + std::to_string(code)), 30);
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_FALSE(request.Succeeded()) << code;
    EXPECT_EQ(request.Status(), code);
    EXPECT_NE(request.Error().find(std::to_string(code)), std::string::npos) << request.Error();
  }
}

TEST_F(HttpClientTest, FailsWithoutAStatusWhenNoAnswerComes) {
  HttpClient client;
  const int closedPort = ClosedPort();
  // Status 0 means that no HTTP answer arrived, whatever the reason. The malformed address has a
  // port far above 65535, the highest possible.
  const std::pair<const char*, std::string> cases[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/hello"},
      {"a malformed address", "http://127.0.0.1:99999999/hello"},
      {"an empty address", ""},
      {"a scheme we do not allow", "ftp://127.0.0.1/file"},
  };
  for (const auto& [what, url] : cases) {
    auto request = client.Get(url, 30);
    ASSERT_TRUE(PollUntilDone(client, request)) << what;
    EXPECT_FALSE(request.Succeeded()) << what;
    EXPECT_EQ(request.Status(), 0) << what;
    EXPECT_FALSE(request.Error().empty()) << what;
    EXPECT_TRUE(request.Body().empty()) << what;
  }
}

TEST_F(HttpClientTest, TimesOut) {
  HttpClient client;
  // The handler holds its answer until TearDown or for 10 seconds, so the limit of 0.2 is what
  // ends this request.
  auto request = client.Get(Url("/slow"), 0.2);
  ASSERT_TRUE(PollUntilDone(client, request));
  EXPECT_FALSE(request.Succeeded());
  EXPECT_EQ(request.Status(), 0);
  EXPECT_FALSE(request.Error().empty());
}

TEST_F(HttpClientTest, FailsABodyOverTheLimitWhetherAnnouncedOrNot) {
  HttpClient client;
  // Both bodies exceed this: /big announces 4096 bytes, while /big-chunked passes 1024 with its
  // third chunk of 512.
  client.SetMaxBodyBytes(1024);
  for (const char* path : {"/big", "/big-chunked"}) {
    auto request = client.Get(Url(path), 30);
    ASSERT_TRUE(PollUntilDone(client, request)) << path;
    EXPECT_FALSE(request.Succeeded()) << path;
    EXPECT_TRUE(request.Body().empty()) << path << ": no partial body is handed on";
    EXPECT_NE(request.Error().find("limit"), std::string::npos) << path << ": " << request.Error();
  }
  // The limit is inclusive: a body of exactly 4096 bytes still succeeds.
  client.SetMaxBodyBytes(4096);
  auto exact = client.Get(Url("/big"), 30);
  ASSERT_TRUE(PollUntilDone(client, exact));
  EXPECT_TRUE(exact.Succeeded()) << exact.Error();
  EXPECT_EQ(exact.Body().size(), 4096u);
}

TEST_F(HttpClientTest, ReadsFileAddressesAndFailsOnAMissingFile) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("af-http-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the client reads it.
  std::ofstream(dir / "version.json.encrypted.zip", std::ios::binary) << "PK-bytes";
  HttpClient client;

  // The query isn't part of the file name, and the second address shows that the scheme is
  // accepted in capitals.
  auto found = client.Get("file://" + (dir / "version.json.encrypted.zip").string() + "?t=5", 30);
  auto missing = client.Get("FILE://" + (dir / "missing.zip").string(), 30);
  // A local file is read before Get returns, found or not, with no poll.
  EXPECT_TRUE(found.IsDone());
  EXPECT_TRUE(missing.IsDone());
  EXPECT_EQ(client.ActiveCount(), 0u);
  EXPECT_TRUE(found.Succeeded()) << found.Error();
  EXPECT_EQ(found.Status(), 200);
  EXPECT_EQ(ToText(found.Body()), "PK-bytes");
  EXPECT_FALSE(missing.Succeeded());
  EXPECT_EQ(missing.Status(), 0);
  EXPECT_FALSE(missing.Error().empty());
  fs::remove_all(dir);
}

TEST_F(HttpClientTest, DroppingOrCancellingARunningRequestStopsItsTransfer) {
  HttpClient client;
  {
    auto request = client.Get(Url("/slow"), 30);
    // Sending needs Poll too, so the loop must keep polling for the request to reach the handler
    // at all.
    for (int i = 0; i < 20000 && !slowEntered_; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(slowEntered_);
    EXPECT_EQ(client.ActiveCount(), 1u);
    auto copy = request;  // copies share the transfer: dropping one keeps it running
  }
  // Both handles are gone here, and the transfer ends with the last one, without another poll.
  EXPECT_EQ(client.ActiveCount(), 0u);

  auto cancelled = client.Get(Url("/slow"), 30);
  client.Poll();
  // Cancelling finishes the request at once, while the handle is still held.
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.IsDone());
  EXPECT_FALSE(cancelled.Succeeded());
  EXPECT_EQ(cancelled.Error(), "cancelled");
  EXPECT_EQ(client.ActiveCount(), 0u);
  client.Poll();  // nothing is left to touch the cancelled request
}

TEST_F(HttpClientTest, ARequestOutlivingItsClientEndsAsFailed) {
  // Declared outside the block so that the handle survives the client, whose destruction has to
  // finish the request.
  HttpRequest request;
  {
    HttpClient client;
    request = client.Get(Url("/slow"), 30);
    client.Poll();
  }
  EXPECT_TRUE(request.IsDone());
  EXPECT_FALSE(request.Succeeded());
  EXPECT_FALSE(request.Error().empty());
}

class HttpClientRoutineTest : public test::CoreTest {};

TEST_F(HttpClientRoutineTest, ARoutineWaitsForARequestPolledByTheNetworkPhase) {
  httplib::Server server;
  server.Get("/hello",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::string body;
  bool finished = false;
  {
    // Gone before the server stops, so no kept-alive connection holds the server's threads.
    HttpClient client;
    // The hook polls during each frame, so the routine's request moves on without the test calling
    // Poll. The sleep gives the server thread time to answer between frames.
    MainLoop::Get().AddHook(MainLoop::Phase::Network, [&] {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The lambda is kept in a variable because a coroutine reaches its captures through the
    // closure object, which must still exist whenever the routine resumes.
    auto routine = [&]() -> Routine {
      HttpRequest request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/hello", 30);
      co_await WaitForRequest(request);
      body = ToText(request.Body());
      finished = true;
    };
    RoutineScheduler::Default().Start(routine());
    for (int i = 0; i < 20000 && !finished; ++i) Frames(1);
    // The hook holds a reference to the client, so it has to go before the client is destroyed at
    // the end of this block.
    MainLoop::Get().ClearHooks();
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(body, "hi");

  server.stop();
  thread.join();
}

}  // namespace
}  // namespace af
