#pragma once
// The development content server: serves the files under a root folder (the packed master files)
// and the server-time endpoint "/api/fst", on the loopback interface only, logging one line per
// request. Many clients at once: idle and slow connections wait on an event loop and time out (see
// HttpServer.h), so they never hold up the others.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "content-server/HttpServer.h"
#include "platform/codec/Result.h"

namespace af::contentserver {

struct ContentServerOptions {
  std::filesystem::path Root;
  // The server-time key (64 hexadecimal digits) and vector (32); both empty: "/api/fst" answers 503.
  std::string ServerTimeKeyHex;
  std::string ServerTimeIvHex;
  bool Maintenance = false;
  std::ostream* Log = nullptr;  // one line per request: method, path without the query, status
  HttpLimits Limits;            // handler threads, connection cap, time-outs
};

class ContentServer {
 public:
  explicit ContentServer(ContentServerOptions options);
  ~ContentServer();

  // Binds 127.0.0.1:port (0: a free port); returns the bound port, or -1.
  int Bind(int port);
  // Serves until Stop; false when serving failed.
  bool Listen();
  // Safe from another thread, once, while IsRunning().
  void Stop();
  bool IsRunning() const;

  // The body of a "/api/fst" answer: {"st": Base64(AES-256-CBC(decimal seconds)), "mn": 0 or 1}.
  static Result<std::string> ServerTimeAnswer(std::string_view keyHex, std::string_view ivHex,
                                              int64_t utcSeconds, bool maintenance);
  // The file under root that a request path names, or an error for a path that leaves the root
  // (a ".." part, a symbolic link pointing out) or names no regular file.
  static Result<std::filesystem::path> ResolvePath(const std::filesystem::path& root,
                                                   const std::string& path);
  // Whether a request path has a ".." part.
  static bool LeavesRoot(const std::string& path);

 private:
  HttpResponse Answer(const HttpRequest& request) const;
  HttpResponse ServerTime() const;
  void WriteLog(const std::string& line);

  ContentServerOptions options_;
  std::unique_ptr<HttpServer> server_;
  std::mutex logMutex_;
};

}  // namespace af::contentserver
