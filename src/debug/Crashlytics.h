#pragma once
// The crash-reporting page: sends a test crash report of the app (the app keeps running).
#include <memory>

#include "debug/Menu.h"

namespace af {
class ICrashReportingSdk;
}  // namespace af

namespace af::debug_menu {

class Crashlytics : public Menu {
 public:
  // Where the report goes; the installer gives the run's reporter.
  std::shared_ptr<ICrashReportingSdk> Reporter;

  Crashlytics() { Title = "Crashlytics"; }
  void Show() override;
  // Records the test crash; false (logged) when it could not be recorded.
  bool SendTestCrash();
};

}  // namespace af::debug_menu
