#pragma once
// The clock page: the game clock, shown live (green while the manual time is on), going back to the
// server's time, and the page that sets the time by hand.
#include <string>

#include "debug/Menu.h"

namespace af::debug_menu {

class DebugItem;
class ManualTimeMenu;

class Time : public Menu {
 public:
  Ref<ManualTimeMenu> _manualTimeMenu;

  Time() { Title = "時刻設定"; }
  void SetRoot(GameObject* root) override;
  void Show() override;
  // "設定時刻: " and the game clock.
  static std::string ClockTitle();

 protected:
  void Update() override;

 private:
  void Refresh();
  Ref<DebugItem> clockItem_;
};

}  // namespace af::debug_menu
