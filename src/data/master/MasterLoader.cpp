#include "data/master/MasterLoader.h"

#include <future>
#include <memory>

#include "data/master/MasterMeaning.h"
#include "platform/codec/Bytes.h"
#include "platform/codec/Scramble.h"
#include "platform/codec/ZipArchive.h"
#include "platform/core/BackgroundJob.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "util/ZnUtil.h"

namespace af {

namespace {
bool IsSafeText(std::string_view s, std::string_view extra, size_t maxLen) {
  if (s.empty() || s.size() > maxLen) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    extra.find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}
// A master is written only when it is well formed and means something playable: a master the game
// cannot play is refused whole, so the stored one (and the stored game version) stays, and the next
// start asks for the master again.
MasterParseResult ParseAndCheck(std::string_view text, MasterKind kind) {
  MasterParseResult parsed = MasterParser::Parse(text, kind);
  if (!parsed.Ok) return parsed;
  const auto problems = MasterMeaning::Check(parsed.Document, kind);
  if (problems.empty()) return parsed;
  constexpr size_t kShown = 5;
  std::string why = std::to_string(problems.size()) + " problem(s) of meaning";
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) why += "; " + FormatMasterProblem(problems[i]);
  MasterParseResult refused;
  refused.Error = std::move(why);
  return refused;
}

}  // namespace

std::string MasterLoader::SafeEnvironment(std::string_view env) {
  return IsSafeText(env, "_-", 32) ? std::string(env) : std::string("prd");
}

std::string MasterLoader::GetDownloadURL(const std::string& baseUrl, DownloadType type, std::string_view env,
                                         std::string_view releaseAppVersion) {
  const std::string e = SafeEnvironment(env);
  std::string url;
  if (type == DownloadType::Version) {
    url = baseUrl + "/master/" + e + "/version.json.encrypted.zip";
  } else if (e == "stg" || e == "prd") {
    if (!IsSafeText(releaseAppVersion, "._-", 32) || releaseAppVersion.find("..") != std::string_view::npos)
      return {};
    url = baseUrl + "/master/" + e + "/" + std::string(releaseAppVersion) + "_and_game.json.encrypted.zip";
  } else {
    url = baseUrl + "/master/" + e + "/game.json.encrypted.zip";
  }
  // A time-stamp query means nothing to a file address, and would be read as part of its name.
  if (url.rfind("file://", 0) == 0) return url;
  return ZnUtil::GetTimeStampUrl(url);
}

Result<std::string> MasterLoader::GetUnzipData(const std::vector<uint8_t>& body) const {
  auto entry = ZipArchive::ReadFirstEntry(ByteView(body.data(), body.size()));
  if (!entry) return Fail("not a master archive: " + entry.Error());
  auto text = Scramble::Apply(ToText(entry.Value()), config_.ScrambleKey);
  if (!text) return Fail("cannot unscramble the master: " + text.Error());
  return std::move(text).Value();
}

Routine MasterLoader::GetMasterDataAsync(DownloadType type, std::string url, bool* ok) {
  *ok = false;
  if (url.empty()) {
    lastError_ = "the master address is not safe to request";
    co_return;
  }
  requested_.push_back(url);
  Log::Info("master: requesting " + url.substr(0, url.find('?')));
  HttpRequest request = HttpClient::Default().Get(url, config_.TimeOutSeconds);
  co_await WaitForRequest(request);
  if (!request.Succeeded() || request.Status() != 200 || request.Body().empty()) {
    lastError_ = "download failed: " +
                 (request.Error().empty() ? "status " + std::to_string(request.Status()) : request.Error());
    co_return;
  }
  auto text = GetUnzipData(request.Body());
  if (!text) {
    lastError_ = text.Error();
    co_return;
  }
  // Parsing, checking and building the column lists run as a background job (a worker thread where
  // the platform has threads); the routine waits on the main thread a frame at a time, so a large
  // master never stalls a frame.
  const MasterKind kind = type == DownloadType::Version ? MasterKind::Version : MasterKind::Game;
  auto future = std::make_shared<std::future<MasterParseResult>>(
      RunBackgroundJob([t = std::move(text).Value(), kind] { return ParseAndCheck(t, kind); }));
  // The condition captures a plain pointer: the future itself lives in this routine's frame.
  auto* pending = future.get();
  // In fixed-step runs (headless, tests) the frame waits for the worker, so a run's frames do
  // not depend on how fast the machine parses.
  if (Time::FixedStepMode()) pending->wait();
  co_await WaitUntil(
      [pending] { return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  MasterParseResult parsed = future->get();
  if (!parsed.Ok) {
    lastError_ = "the master is refused: " + parsed.Error;
    co_return;
  }
  if (auto written = writer_(parsed.Document); !written) {
    lastError_ = "cannot write the master tables: " + written.Error();
    co_return;
  }
  Log::Info("master: wrote " + std::to_string(parsed.Document.Tables.size()) + " tables");
  *ok = true;
}

}  // namespace af
