#pragma once
// A handle to one HTTP GET made by HttpClient. It is polled, not called back: check IsDone() once per
// frame (the client advances transfers in the main loop's network phase). Copies share the transfer;
// when the last copy is dropped before the end, the transfer is cancelled.
#include <memory>
#include <string>

#include "platform/codec/Bytes.h"
#include "platform/core/Routine.h"

namespace af {

class HttpClient;

namespace http_detail {
// The state of one transfer, shared by the handles of a request; only HttpClient writes it.
struct TransferState {
  TransferState() = default;
  TransferState(const TransferState&) = delete;
  TransferState& operator=(const TransferState&) = delete;
  // Cancels the transfer when it is still running.
  ~TransferState();

  std::string Url;
  bool Done = false;
  long Status = 0;
  Bytes Body;
  std::string Error;
  std::size_t MaxBodyBytes = 0;
  bool BodyTooLarge = false;
  // While running: the client's transfer handle (a CURL easy handle) and the client that owns it.
  void* Transfer = nullptr;
  HttpClient* Owner = nullptr;
  char ErrorBuffer[256] = {};
};
}  // namespace http_detail

class HttpRequest {
 public:
  // An empty handle: done, failed, with no status.
  HttpRequest() = default;

  bool Valid() const { return state_ != nullptr; }
  bool IsDone() const { return !state_ || state_->Done; }
  // The HTTP status code of the answer; 200 for a file:// address that was read; 0 while running or
  // when no answer came (no connection, time-out, a missing file). A status the server did send is
  // kept when the transfer failed afterwards (a body over the limit), so check Succeeded() first.
  long Status() const { return state_ ? state_->Status : 0; }
  // The received bytes; complete only once the request is done.
  const Bytes& Body() const;
  // Why the request failed: a transfer error, or the error status. Empty while running and on success.
  const std::string& Error() const;
  // Done, without a transfer error, with a 2xx status.
  bool Succeeded() const { return state_ && state_->Done && state_->Error.empty(); }
  const std::string& Url() const;

  // Stops a running transfer; it ends as failed with the error "cancelled". Nothing for a done one.
  void Cancel();

 private:
  friend class HttpClient;
  using State = http_detail::TransferState;
  explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// For routines: `co_await WaitForRequest(request);` resumes in the first frame after it is done.
RoutineWaiter WaitForRequest(HttpRequest request);

}  // namespace af
