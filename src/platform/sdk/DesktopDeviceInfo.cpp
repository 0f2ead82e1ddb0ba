/*
 * Answers two questions about the machine: its time zone name and a persistent advertising id. The
 * zone comes from the first source that yields a name: the TZ variable, then the target of the
 * local-time link, then the first line of a text file; an empty string means none did. The id is
 * read from a file in the data directory, and made and stored there when the file holds no usable
 * one.
 */
#include "platform/sdk/DesktopDeviceInfo.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/FileBytes.h"

namespace af {

namespace {

std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Checks only the 8-4-4-4-12 layout with hex digits of either case; the version and variant digits
// are not looked at.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

DesktopDeviceInfo::Sources SystemSources() {
  DesktopDeviceInfo::Sources sources;
  if (const char* tz = std::getenv("TZ")) sources.TzVariable = tz;
  return sources;
}

}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo() : dataDir_() {}

DesktopDeviceInfo::DesktopDeviceInfo(Sources sources, std::filesystem::path dataDir)
    : sources_(std::move(sources)), dataDir_(std::move(dataDir)) {}

// Without injected sources the environment is read again at each call.
std::string DesktopDeviceInfo::TimeZoneId() {
  return TimeZoneIdFrom(sources_ ? *sources_ : SystemSources());
}

std::string DesktopDeviceInfo::TimeZoneIdFrom(const Sources& sources) {
  if (sources.TzVariable) {
    // POSIX allows ":Area/City"; an empty TZ means UTC without naming a zone, so we look further.
    std::string tz = Trim(*sources.TzVariable);
    if (!tz.empty() && tz.front() == ':') tz.erase(0, 1);
    if (!tz.empty()) return tz;
  }
  std::error_code error;
  // The error_code overloads report failure through `error` instead of throwing, so a missing or
  // unreadable link falls through to the text file.
  if (std::filesystem::is_symlink(sources.LocalTimeLink, error)) {
    const std::string target = std::filesystem::read_symlink(sources.LocalTimeLink, error).string();
    static constexpr std::string_view kMarker = "zoneinfo/";
    if (!error) {
      // For a target of "/usr/share/zoneinfo/posix/Europe/Paris" the text after the marker is
      // "posix/Europe/Paris", which the loop cuts to "Europe/Paris".
      if (auto at = target.rfind(kMarker); at != std::string::npos) {
        std::string zone = target.substr(at + kMarker.size());
        // Distributions also link to "zoneinfo/posix/..." or "zoneinfo/right/...": the zone is the same.
        for (std::string_view prefix : {"posix/", "right/"}) {
          if (zone.starts_with(prefix)) zone.erase(0, prefix.size());
        }
        if (!zone.empty()) return zone;
      }
    }
  }
  auto bytes = FileBytes::ReadIfExists(sources.TimeZoneFile, 4096);
  if (bytes && bytes.Value()) {
    std::string text = ToText(*bytes.Value());
    text = Trim(text.substr(0, text.find('\n')));
    return text;
  }
  return {};
}

std::string DesktopDeviceInfo::NewUuid() {
  std::random_device device;
  std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
  uint64_t high = random();
  uint64_t low = random();
  // Version 4 (random) and the RFC 4122 variant.
  high = (high & ~0xF000ull) | 0x4000ull;
  // The top two bits become binary 10, so the fourth group starts with 8, 9, a or b.
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // 32 hex digits, 4 dashes and the terminating null make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

std::string DesktopDeviceInfo::AdvertisingId() {
  // An empty dataDir_ is resolved here rather than in the constructor, so a default-built object
  // needs the app's data directory only once the id is asked for.
  const std::filesystem::path file = (dataDir_.empty() ? AppPaths::DataDir() : dataDir_) / kAdvertisingIdFile;
  auto stored = FileBytes::ReadIfExists(file, 4096);
  if (stored && stored.Value()) {
    std::string id = Trim(ToText(*stored.Value()));
    if (IsUuid(id)) return id;
    Log::Warn("device: " + file.string() + " holds no advertising id; making a new one");
  }
  std::string id = NewUuid();
  // The id is returned only after it has been stored, so the next call reads the same one back;
  // Trim drops the newline added here.
  if (auto written = FileBytes::WriteAtomically(file, AsBytes(id + "\n")); !written) {
    // Without a place to keep it the id would change at every call; say so and give none.
    Log::Error("device: cannot store the advertising id in " + file.string() + ": " + written.Error());
    return {};
  }
  return id;
}

}  // namespace af
