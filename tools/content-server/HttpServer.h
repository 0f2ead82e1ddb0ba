#pragma once
// A small HTTP/1.1 server for GET and HEAD on one event loop: connections wait in epoll, so an idle
// or slow client costs a socket and a buffer, never a thread. A complete request goes to a bounded
// pool of handler threads; its answer is written back by the loop without blocking.
//
// Every waiting connection has a deadline: between requests it may stay silent for the keep-alive
// time-out; once a request has begun, all of its head (and body, if any) must arrive within the read
// time-out, however slowly the bytes trickle in; an answer must make some progress within the write
// time-out. With the connection cap reached, a new connection pushes out the one that has waited
// longest for its request; when every connection is being answered, accepting pauses.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace af::contentserver {

struct HttpLimits {
  int Threads = 0;  // handler threads; 0: one per core, between 2 and 8
  int MaxConnections = 1000;
  std::chrono::milliseconds KeepAliveTimeout{5000};
  std::chrono::milliseconds ReadTimeout{5000};
  std::chrono::milliseconds WriteTimeout{5000};
};

struct HttpRequest {
  std::string Method;  // "GET" or "HEAD" for a handler
  std::string Path;    // percent-decoded, without the query
  std::string Query;   // as sent, without the '?'
};

struct HttpResponse {
  int Status = 200;
  std::string ContentType = "text/plain";
  std::string Body;
  std::string Allow;  // the Allow header, for a 405
};

class HttpServer {
 public:
  // The handler runs on the handler threads, several at once.
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  // Called once per answered request, from the loop or a handler thread.
  using Logger = std::function<void(const HttpRequest&, const HttpResponse&)>;

  HttpServer(HttpLimits limits, Handler handler, Logger logger);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens on host:port (port 0: a free one); returns the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when serving could not start.
  bool Listen();
  // Safe from any thread, any number of times; a Listen that has not begun returns at once.
  void Stop();
  bool IsRunning() const { return running_; }

  // The percent-decoded form of a path ("%2e" -> "."); a '%' not followed by two hex digits stays.
  static std::string DecodePath(std::string_view path);

 private:
  class Loop;

  HttpLimits limits_;
  Handler handler_;
  Logger logger_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopping_{false};
};

}  // namespace af::contentserver
