#pragma once
// Setting the game clock by hand: plus and minus one year, month, day, hour, minute or second. Each
// step stores the manual time as its offset from the game clock; the titles follow the clock live.
#include <array>
#include <cstdint>
#include <string>

#include "debug/DebugClock.h"
#include "debug/Menu.h"

namespace af::debug_menu {

class DebugChangeValueItem;

class ManualTimeMenu : public Menu {
 public:
  ManualTimeMenu() { Title = "時刻設定"; }
  void Show() override;
  // Moves the manual time one `unit` forward (or back) from the game clock's present time.
  static void Step(ClockUnit unit, bool isPlus);
  // "年: 2026" and the like.
  static std::string PartTitle(ClockUnit unit, const ClockParts& now);

 protected:
  void Update() override;

 private:
  std::array<Ref<DebugChangeValueItem>, 6> items_;
};

}  // namespace af::debug_menu
