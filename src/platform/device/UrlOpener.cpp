/*
 * Checks the form of web, store and mail addresses, then notes the accepted ones and, unless
 * recording only, hands them to SDL. OpenURL and OpenMail have separate checks but share the list
 * and the mode, which starts as recording, so a real launch needs SetRecordOnly(false) first.
 */
#include "platform/device/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace af {

namespace {
bool g_recordOnly = true;
std::vector<std::string> g_opened;

// Only s is lowered, so the prefix must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x21; }))
    return false;
  return StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") ||
         StartsWithNoCase(url, "market://");
}

bool UrlOpener::OpenURL(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warn("refused to open an address of an unexpected form");
    return false;
  }
  g_opened.emplace_back(url);
  if (!g_recordOnly) SDL_OpenURL(std::string(url).c_str());
  return true;
}

bool UrlOpener::OpenMail(std::string_view address, std::string_view query) {
  const auto unsafe = [](char c) { return static_cast<unsigned char>(c) < 0x21 || c == 0x7f; };
  // A '?' in the address would start the query early and let it add fields of its own; an empty
  // query passes and leaves a trailing '?'.
  const bool addressOk = !address.empty() && address.find_first_of("?&%#") == std::string_view::npos &&
                         std::none_of(address.begin(), address.end(), unsafe);
  if (!addressOk || std::any_of(query.begin(), query.end(), unsafe)) {
    Log::Warn("refused to open a mail address of an unexpected form");
    return false;
  }
  std::string url = "mailto:" + std::string(address) + "?" + std::string(query);
  if (!g_recordOnly) SDL_OpenURL(url.c_str());
  g_opened.push_back(std::move(url));
  return true;
}

void UrlOpener::SetRecordOnly(bool recordOnly) {
  g_recordOnly = recordOnly;
}
const std::vector<std::string>& UrlOpener::Opened() {
  return g_opened;
}
void UrlOpener::Reset() {
  g_opened.clear();
}

}  // namespace af
