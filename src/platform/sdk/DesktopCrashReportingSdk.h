#pragma once
// The desktop's crash reporting: each report is one JSON line appended to crash_reports.jsonl in the
// data directory, {"type":"test_crash","message":...,"utc":seconds,"app_version":...}.
#include <filesystem>
#include <string_view>

#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/ICrashReportingSdk.h"

namespace af {

class DesktopCrashReportingSdk : public ICrashReportingSdk {
 public:
  static constexpr std::string_view kFileName = "crash_reports.jsonl";

  // The file in the app's data directory (which must be set).
  DesktopCrashReportingSdk();
  explicit DesktopCrashReportingSdk(std::filesystem::path file);

  bool RecordTestCrash(std::string_view message) override;
  const std::filesystem::path& Path() const { return file_.Path(); }

 private:
  EventLogFile file_;
};

}  // namespace af
