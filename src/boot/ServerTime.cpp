/*
 * Fetches the server's clock and maintenance flag and applies them to the running game.
 * GetServerTimeAsync sends the request and hands the body to ParseServerTimeData, which gets the
 * key and vector, lets Parse check and decrypt the text, and only then touches shared state. Parse
 * itself changes nothing outside, so it can be called with any key pair.
 */
#include "boot/ServerTime.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>

#include "base/Globals.h"
#include "base/ZnTimeUtil.h"
#include "boot/ZnGameManager.h"
#include "data/SaveDataUtility.h"
#include "platform/codec/Aes256Cbc.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Bytes.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/BuildSettings.h"
#include "services/GlobalParameter.h"

namespace af {

namespace {
// One address for the whole process; while it is empty, the build setting is used. Setting an
// empty address therefore removes the override.
std::string& UrlOverride() {
  static std::string url;
  return url;
}

// Accepts the flag as a boolean, a number or a text: 1 and "true" are true, while 0, "yes", null,
// arrays and objects are false.
bool TruthOf(simdjson::dom::element v) {
  using simdjson::dom::element_type;
  switch (v.type()) {
    case element_type::BOOL:
      return bool(v.get_bool());
    case element_type::INT64:
      return int64_t(v.get_int64()) != 0;
    case element_type::UINT64:
      return uint64_t(v.get_uint64()) != 0;
    case element_type::DOUBLE:
      return double(v.get_double()) != 0;
    case element_type::STRING: {
      std::string_view s = v.get_string();
      return s == "1" || s == "true" || s == "True" || s == "TRUE";
    }
    default:
      return false;
  }
}
}  // namespace

Result<ServerTimeAnswer> ServerTime::Parse(std::string_view body, std::string_view keyHex,
                                           std::string_view ivHex) {
  // The document and the "st" view point into the parser's memory, so the parser has to live until
  // the last read.
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  if (parser.parse(body.data(), body.size()).get(doc)) return Fail("the server time is not JSON");
  std::string_view st;
  if (doc["st"].get(st)) return Fail("the server time has no \"st\" text");
  auto cipher = Base64::Decode(st);
  if (!cipher) return Fail("the server time is not Base64");
  auto plain = Aes256Cbc::DecryptHex(keyHex, ivHex, cipher.Value());
  if (!plain) return Fail("the server time does not decrypt");
  const std::string text = ToText(plain.Value());
  double seconds = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be one finite number: "1700000000" passes, "1700000000x" leaves a rest and
  // fails. The finite test is needed because from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(seconds))
    return Fail("the server time is not a number");
  ServerTimeAnswer answer;
  answer.ServerTime = seconds;
  simdjson::dom::element mn;
  // A missing "mn" is no error; the flag keeps its default of false.
  if (!doc["mn"].get(mn)) answer.Maintenance = TruthOf(mn);
  return answer;
}

Result<bool> ServerTime::ParseServerTimeData(std::string_view body) {
  auto key = SaveDataUtility::GetServerTimeKey();
  auto iv = SaveDataUtility::GetServerTimeIV();
  if (!key || !iv) return Fail("the key file holds no server-time key");
  auto answer = Parse(body, *key, *iv);
  if (!answer) return Fail(answer.Error());
  // Reached only after the whole answer has been accepted, so a failure leaves the old offset and
  // flag. Without a game manager the flag is only returned.
  ZnTimeUtil::InitDiffTimeFromServer(answer.Value().ServerTime);
  if (auto* gm = GM::I()) gm->IsInMaintenance = answer.Value().Maintenance;
  return answer.Value().Maintenance;
}

std::string ServerTime::ServerTimeUrl() {
  if (!UrlOverride().empty()) return UrlOverride();
  return BuildSettings::Get().Value("server_time_url");
}

void ServerTime::SetServerTimeUrl(std::string url) {
  UrlOverride() = std::move(url);
}

// A run that reaches its end calls one of the two callbacks, once, and either may be empty. They
// are taken by value because the routine outlives the caller's statement across its waits.
Routine ServerTime::GetServerTimeAsync(std::function<void(bool)> after, std::function<void()> failed) {
  // Sent on the next turn of the main loop.
  co_await WaitFrames(1);
  const std::string url = ServerTimeUrl();
  if (url.empty()) {
    if (failed) failed();
    co_return;
  }
  HttpRequest request = HttpClient::Default().Get(url, GlobalParameter::TimeOutSeconds);
  co_await WaitForRequest(request);
  if (!request.Succeeded() || request.Status() != 200) {
    Log::Warn("server time request failed");
    if (failed) failed();
    co_return;
  }
  auto result = ParseServerTimeData(ToText(request.Body()));
  if (!result) {
    Log::Warn("server time answer rejected: " + result.Error());
    if (failed) failed();
    co_return;
  }
  if (after) after(result.Value());
}

}  // namespace af
