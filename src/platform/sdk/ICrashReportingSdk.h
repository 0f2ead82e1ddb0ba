#pragma once
// The crash-reporting SDK: what the game hands it. Testers ask for a test crash from the debug menu
// to see that reports arrive; the app is not brought down for it.
#include <string_view>

namespace af {

class ICrashReportingSdk {
 public:
  virtual ~ICrashReportingSdk() = default;
  // Records a crash report of the running app with `message`; false when it could not be recorded.
  virtual bool RecordTestCrash(std::string_view message) = 0;
};

}  // namespace af
