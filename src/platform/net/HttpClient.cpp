#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <vector>

namespace af {

namespace {

void EnsureCurlGlobal() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<http_detail::TransferState*>(user);
  const size_t n = size * count;
  if (state.Body.size() + n > state.MaxBodyBytes) {
    state.BodyTooLarge = true;
    return 0;  // makes curl end the transfer with a write error
  }
  state.Body.insert(state.Body.end(), data, data + n);
  return n;
}

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

}  // namespace

HttpClient& HttpClient::Default() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() {
  EnsureCurlGlobal();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Copy first: Abandon erases from the map.
  std::vector<http_detail::TransferState*> running;
  for (auto& [easy, state] : active_) running.push_back(state);
  for (auto* state : running) {
    Abandon(*state);
    state->Done = true;
    state->Error = "the client was shut down";
  }
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

HttpRequest HttpClient::Get(const std::string& url, double timeoutSeconds) {
  auto state = std::make_shared<http_detail::TransferState>();
  state->Url = url;
  state->MaxBodyBytes = maxBodyBytes_;
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    state->Done = true;
    state->Error = "cannot start a transfer";
    return HttpRequest(state);
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Signals are not ours to take (time-outs would otherwise use SIGALRM).
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  if (timeoutSeconds > 0 && std::isfinite(timeoutSeconds))
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeoutSeconds * 1000.0)));
  // Refuses at once an answer that announces a larger body; the write callback catches the rest.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->ErrorBuffer);
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    state->Done = true;
    state->Error = "cannot start a transfer";
    return HttpRequest(state);
  }
  state->Transfer = easy;
  state->Owner = this;
  active_.emplace(easy, state.get());
  if (IsFileAddress(url)) CompleteNow(*state);
  return HttpRequest(state);
}

bool HttpClient::IsFileAddress(std::string_view url) {
  constexpr std::string_view kScheme = "file:";
  if (url.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

void HttpClient::CompleteNow(http_detail::TransferState& state) {
  // A local read is done in a few calls; each wait is short and the request's own time-out still
  // bounds the whole.
  while (!state.Done) {
    Poll();
    if (!state.Done) curl_multi_poll(Multi(multi_), nullptr, 0, 1, nullptr);
  }
}

void HttpClient::Poll() {
  if (!multi_ || active_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = active_.find(msg->easy_handle);
    if (it == active_.end()) continue;
    Finish(*it->second, msg->data.result);
  }
}

void HttpClient::Finish(http_detail::TransferState& state, int curlCode) {
  CURL* easy = static_cast<CURL*>(state.Transfer);
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const char* scheme = nullptr;
  curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
  const bool isFile = scheme && std::string_view(scheme) == "FILE";

  if (code != CURLE_OK) {
    if (state.BodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      state.Error = "the body is larger than the limit of " + std::to_string(state.MaxBodyBytes) + " bytes";
    } else if (state.ErrorBuffer[0] != '\0') {
      state.Error = state.ErrorBuffer;
    } else {
      state.Error = curl_easy_strerror(code);
    }
    state.Body.clear();
  } else if (isFile) {
    // A file read has no status of its own; a read file stands for a complete answer.
    status = 200;
  } else if (status < 200 || status > 299) {
    state.Error = "HTTP status " + std::to_string(status);
  }
  // A status the server sent is kept even when the transfer failed afterwards (a body over the limit).
  state.Status = status;
  state.Done = true;
  Abandon(state);
}

void HttpClient::Abandon(http_detail::TransferState& state) {
  CURL* easy = static_cast<CURL*>(state.Transfer);
  if (easy) {
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_cleanup(easy);
    active_.erase(easy);
  }
  state.Transfer = nullptr;
  state.Owner = nullptr;
}

}  // namespace af
