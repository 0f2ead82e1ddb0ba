// The browser's HttpClient: each GET is one request of the page's fetch machinery (emscripten's
// fetch API over the browser's own requests). The browser answers between frames; its answers wait
// here until Poll, so requests finish in the main loop's network phase as they do on the desktop. A
// page reads no file:// address.
#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpClient.h"

namespace af {

namespace {

// What the browser answered, kept until the next Poll.
struct Answer {
  long Status = 0;
  Bytes Body;
  std::string Error;
};

struct Fetches {
  std::unordered_map<emscripten_fetch_t*, Answer> answered;
};

Fetches& Of(void* multi) {
  return *static_cast<Fetches*>(multi);
}

void Answered(emscripten_fetch_t* fetch, bool ok) {
  // A transfer the client let go of has no owner any more (its close reports it as failed).
  auto* fetches = static_cast<Fetches*>(fetch->userData);
  if (!fetches) return;
  Answer answer;
  answer.Status = fetch->status;
  if (ok && fetch->data && fetch->numBytes > 0)
    answer.Body.assign(reinterpret_cast<const uint8_t*>(fetch->data),
                       reinterpret_cast<const uint8_t*>(fetch->data) + fetch->numBytes);
  if (!ok)
    answer.Error = fetch->status == 0 ? "no answer (no connection, refused by the browser, or timed out)"
                                      : "HTTP status " + std::to_string(fetch->status);
  fetches->answered[fetch] = std::move(answer);
}

void OnSuccess(emscripten_fetch_t* fetch) {
  Answered(fetch, true);
}

void OnError(emscripten_fetch_t* fetch) {
  Answered(fetch, false);
}

}  // namespace

HttpClient& HttpClient::Default() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : multi_(new Fetches) {}

HttpClient::~HttpClient() {
  std::vector<http_detail::TransferState*> running;
  for (auto& [fetch, state] : active_) running.push_back(state);
  for (auto* state : running) {
    Abandon(*state);
    state->Done = true;
    state->Error = "the client was shut down";
  }
  delete &Of(multi_);
}

HttpRequest HttpClient::Get(const std::string& url, double timeoutSeconds) {
  auto state = std::make_shared<http_detail::TransferState>();
  state->Url = url;
  state->MaxBodyBytes = maxBodyBytes_;
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) {
    state->Done = true;
    state->Error = IsFileAddress(url) ? "a page cannot read file addresses" : "only http and https addresses";
    return HttpRequest(state);
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  if (timeoutSeconds > 0 && std::isfinite(timeoutSeconds))
    attr.timeoutMSecs = static_cast<uint32_t>(std::ceil(timeoutSeconds * 1000.0));
  attr.onsuccess = &OnSuccess;
  attr.onerror = &OnError;
  attr.userData = multi_;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    state->Done = true;
    state->Error = "cannot start a transfer";
    return HttpRequest(state);
  }
  state->Transfer = fetch;
  state->Owner = this;
  active_.emplace(fetch, state.get());
  return HttpRequest(state);
}

bool HttpClient::IsFileAddress(std::string_view url) {
  return url.size() >= 5 && (url.substr(0, 5) == "file:" || url.substr(0, 5) == "FILE:");
}

void HttpClient::CompleteNow(http_detail::TransferState&) {
  // Nothing is read at once in a page: every transfer is the browser's.
}

void HttpClient::Poll() {
  auto& answered = Of(multi_).answered;
  if (answered.empty()) return;
  // Finish erases from both maps: take the due ones first.
  std::vector<emscripten_fetch_t*> due;
  for (auto& [fetch, answer] : answered) due.push_back(fetch);
  for (auto* fetch : due) {
    auto it = active_.find(fetch);
    if (it == active_.end()) {
      answered.erase(fetch);
      continue;
    }
    Finish(*it->second, 0);
  }
}

void HttpClient::Finish(http_detail::TransferState& state, int) {
  auto* fetch = static_cast<emscripten_fetch_t*>(state.Transfer);
  auto& answered = Of(multi_).answered;
  auto it = answered.find(fetch);
  Answer answer = std::move(it->second);
  answered.erase(it);
  state.Status = answer.Status;
  if (!answer.Error.empty()) {
    state.Error = std::move(answer.Error);
  } else if (answer.Body.size() > state.MaxBodyBytes) {
    state.Error = "the body is larger than the limit of " + std::to_string(state.MaxBodyBytes) + " bytes";
  } else {
    state.Body = std::move(answer.Body);
  }
  state.Done = true;
  Abandon(state);
}

void HttpClient::Abandon(http_detail::TransferState& state) {
  auto* fetch = static_cast<emscripten_fetch_t*>(state.Transfer);
  if (fetch) {
    active_.erase(fetch);
    Of(multi_).answered.erase(fetch);
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
  }
  state.Transfer = nullptr;
  state.Owner = nullptr;
}

}  // namespace af
