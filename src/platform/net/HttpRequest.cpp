/*
 * Serves request handles from the transfer state their copies share, with fixed fallbacks for an
 * empty handle, and ends a running transfer through its owning client.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/HttpClient.h"

namespace af {

namespace {
const Bytes kNoBody;
const std::string kNoText;
const std::string kNoRequest = "no request";
}  // namespace

http_detail::TransferState::~TransferState() {
  // Owner is null once the transfer has finished or been abandoned, so its handle is not freed
  // twice.
  if (Owner) Owner->Abandon(*this);
}

const Bytes& HttpRequest::Body() const {
  return state_ ? state_->Body : kNoBody;
}

const std::string& HttpRequest::Error() const {
  return state_ ? state_->Error : kNoRequest;
}

const std::string& HttpRequest::Url() const {
  return state_ ? state_->Url : kNoText;
}

void HttpRequest::Cancel() {
  if (!state_ || state_->Done) return;
  if (state_->Owner) state_->Owner->Abandon(*state_);
  state_->Done = true;
  state_->Status = 0;
  state_->Error = "cancelled";
}

RoutineWaiter WaitForRequest(HttpRequest request) {
  return WaitUntil([request = std::move(request)] { return request.IsDone(); });
}

}  // namespace af
