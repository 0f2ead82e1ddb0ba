/*
 * Turns each HTTP request into a file from the root folder or an encrypted server-time answer.
 * Answer is the entry point, called on the handler threads of HttpServer: it picks the time
 * endpoint or sends the path through ResolvePath and reads the whole file into the response. The
 * options do not change after construction, so handlers read them without a lock; the log stream
 * is shared for writing and goes through logMutex_. Bind has to succeed before Listen, which
 * blocks its thread until Stop is called from another one.
 */
#include "content-server/ContentServer.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "platform/codec/Aes256Cbc.h"
#include "platform/codec/Base64.h"
#include "platform/storage/FileBytes.h"

namespace af::contentserver {

namespace fs = std::filesystem;

namespace {

// The comparison is exact, so ".ZIP" in capitals is sent as application/octet-stream.
std::string ContentType(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".zip") return "application/zip";
  if (ext == ".json") return "application/json";
  if (ext == ".txt") return "text/plain";
  return "application/octet-stream";
}

// Compares whole path parts, not characters: with the root /srv/data, the path /srv/data2/x shares
// the leading text but fails at the last part of the root. Both paths must be canonical already,
// or a ".." or a link would defeat the comparison.
bool IsWithin(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

}  // namespace

ContentServer::ContentServer(ContentServerOptions options) : options_(std::move(options)) {
  // Created after options_ is filled, since it takes its limits from there. Both callbacks hold
  // this, so the server must not outlive the object.
  server_ = std::make_unique<HttpServer>(
      options_.Limits, [this](const HttpRequest& request) { return Answer(request); },
      [this](const HttpRequest& request, const HttpResponse& response) {
        WriteLog(request.Method + " " + request.Path + " " + std::to_string(response.Status));
      });
}

ContentServer::~ContentServer() = default;

HttpResponse ContentServer::Answer(const HttpRequest& request) const {
  if (request.Path == "/api/fst") return ServerTime();
  auto file = ResolvePath(options_.Root, request.Path);
  // 403 is kept for a ".." in the path text; every other failure, a link that points out included,
  // is answered 404.
  if (!file) return {LeavesRoot(request.Path) ? 403 : 404, "text/plain", file.Error() + "\n", {}};
  auto bytes = FileBytes::Read(file.Value());
  if (!bytes) return {404, "text/plain", "cannot read " + request.Path + "\n", {}};
  return {200,
          ContentType(file.Value()),
          std::string(reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size()),
          {}};
}

HttpResponse ContentServer::ServerTime() const {
  if (options_.ServerTimeKeyHex.empty()) return {503, "text/plain", "no server-time keys configured\n", {}};
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  auto answer =
      ServerTimeAnswer(options_.ServerTimeKeyHex, options_.ServerTimeIvHex, now, options_.Maintenance);
  if (!answer) return {500, "text/plain", answer.Error() + "\n", {}};
  return {200, "application/json", answer.Value(), {}};
}

int ContentServer::Bind(int port) {
  return server_->Bind("127.0.0.1", port);
}

bool ContentServer::Listen() {
  return server_->Listen();
}

void ContentServer::Stop() {
  server_->Stop();
}

bool ContentServer::IsRunning() const {
  return server_->IsRunning();
}

void ContentServer::WriteLog(const std::string& line) {
  if (!options_.Log) return;
  // Requests end on several threads at once; the lock keeps their lines from mixing.
  std::lock_guard lock(logMutex_);
  *options_.Log << line << std::endl;  // flushed at once, so a test can read the log while serving
}

Result<std::string> ContentServer::ServerTimeAnswer(std::string_view keyHex, std::string_view ivHex,
                                                    int64_t utcSeconds, bool maintenance) {
  const std::string plaintext = std::to_string(utcSeconds);
  auto cipher = Aes256Cbc::EncryptHex(keyHex, ivHex, AsBytes(plaintext));
  if (!cipher) return Fail(cipher.Error());
  // The ordered kind keeps "st" before "mn" in the text; the plain json type would sort the keys
  // by name.
  nlohmann::ordered_json answer;
  answer["st"] = Base64::Encode(cipher.Value());
  answer["mn"] = maintenance ? 1 : 0;
  return answer.dump();
}

bool ContentServer::LeavesRoot(const std::string& path) {
  std::size_t start = 0;
  // "<=" lets the part after the last '/' be looked at even when it is empty; the step past the
  // end then stops the loop. "/a/../b" is caught at its third part, while "/a..b" passes because
  // only a whole part counts.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// Expects the path already percent-decoded, as HttpServer delivers it: "%2e%2e" has become ".." by
// now and is caught by LeavesRoot.
Result<fs::path> ContentServer::ResolvePath(const fs::path& root, const std::string& path) {
  if (path.empty() || path[0] != '/') return Fail("not an absolute path");
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
    return Fail("not a valid path");
  if (LeavesRoot(path)) return Fail("the path leaves the served folder");
  fs::path relative;
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    // Empty and "." parts are skipped, so "//a/./b" becomes a/b. No part holds a '/', so none can
    // be absolute and replace what was collected before it.
    if (!part.empty() && part != ".") relative /= part;
    start = end + 1;
  }
  if (relative.empty()) return Fail("no file named");
  std::error_code ec;
  // The root is resolved as well: if it is itself reached through a link, the resolved target
  // would otherwise never appear to lie within it.
  const fs::path base = fs::canonical(root, ec);
  if (ec) return Fail("the served folder does not exist");
  const fs::path target = fs::canonical(base / relative, ec);
  if (ec) return Fail("no such file");
  // A symbolic link inside the folder may still point out of it.
  if (!IsWithin(target, base)) return Fail("the path leaves the served folder");
  // A folder exists and passes canonical, so it is turned away only here.
  if (!fs::is_regular_file(target, ec)) return Fail("no such file");
  return target;
}

}  // namespace af::contentserver
