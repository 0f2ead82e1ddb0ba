/*
 * Turns a crash message into one JSON line, stamped with the time and app version, and hands it to
 * file_, whose result goes back to the caller.
 */
#include "platform/sdk/DesktopCrashReportingSdk.h"

#include <ctime>
#include <string>

#include "platform/codec/JsonText.h"
#include "platform/storage/AppPaths.h"

namespace af {

// The data directory is looked up once, here, so the path stays fixed afterwards.
DesktopCrashReportingSdk::DesktopCrashReportingSdk()
    : DesktopCrashReportingSdk(AppPaths::DataDir() / kFileName) {}

DesktopCrashReportingSdk::DesktopCrashReportingSdk(std::filesystem::path file) : file_(std::move(file)) {}

bool DesktopCrashReportingSdk::RecordTestCrash(std::string_view message) {
  std::string line = "{\"type\":\"test_crash\",\"message\":";
  JsonText::AppendString(line, message);
  line += ",\"utc\":" + std::to_string(static_cast<long long>(std::time(nullptr)));
  line += ",\"app_version\":";
  JsonText::AppendString(line, ANTFEAST_VERSION);
  line += "}";
  return file_.Append(line);
}

}  // namespace af
