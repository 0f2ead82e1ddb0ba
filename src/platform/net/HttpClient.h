#pragma once
// HTTP (and file://) GET requests over libcurl's multi interface, without threads: Get() queues a
// transfer and Poll(), called once per frame by the main loop's network phase, moves every transfer
// on without blocking. A file address is local and quick to read, so Get() reads it at once: its
// request is done when Get() returns, and a routine waiting on it goes on in the same frame. TLS peer and
// host verification stay on; a body over the size limit fails the request, so a download can never make the
// game hold an arbitrary amount of memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/net/HttpRequest.h"

namespace af {

class HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 64u << 20;

  // The client the game's main loop polls.
  static HttpClient& Default();

  HttpClient();
  // Running transfers end as failed ("the client was shut down").
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of url; the transfer begins at the next Poll (a file address is read before Get
  // returns). A time-out of zero or less means no
  // time limit. Only http, https and file addresses are accepted; redirects may go to http(s) only.
  HttpRequest Get(const std::string& url, double timeoutSeconds);

  // Moves every running transfer on and completes the finished ones. Never blocks.
  void Poll();

  // Applies to requests started afterwards.
  void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
  std::size_t MaxBodyBytes() const { return maxBodyBytes_; }
  // Transfers still running.
  std::size_t ActiveCount() const { return active_.size(); }

 private:
  friend struct http_detail::TransferState;
  friend class HttpRequest;
  // Removes and frees a running transfer: when its request is cancelled or dropped, or has finished.
  void Abandon(http_detail::TransferState& state);
  void Finish(http_detail::TransferState& state, int curlCode);
  static bool IsFileAddress(std::string_view url);
  // Drives the transfers until this one is done.
  void CompleteNow(http_detail::TransferState& state);

  void* multi_ = nullptr;  // the CURLM handle
  std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
  std::unordered_map<void*, http_detail::TransferState*> active_;  // by CURL easy handle
};

}  // namespace af
