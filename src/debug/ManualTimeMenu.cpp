#include "debug/ManualTimeMenu.h"

#include "base/ZnTimeUtil.h"
#include "boot/DebugService.h"
#include "debug/DebugChangeValueItem.h"
#include "debug/DebugListView.h"

namespace af::debug_menu {

namespace {

constexpr std::array<ClockUnit, 6> kUnits{ClockUnit::Year, ClockUnit::Month,  ClockUnit::Day,
                                          ClockUnit::Hour, ClockUnit::Minute, ClockUnit::Second};

const char* Label(ClockUnit unit) {
  switch (unit) {
    case ClockUnit::Year:
      return "年: ";
    case ClockUnit::Month:
      return "月: ";
    case ClockUnit::Day:
      return "日: ";
    case ClockUnit::Hour:
      return "時: ";
    case ClockUnit::Minute:
      return "分: ";
    case ClockUnit::Second:
      return "秒: ";
  }
  return "";
}

}  // namespace

std::string ManualTimeMenu::PartTitle(ClockUnit unit, const ClockParts& now) {
  return Label(unit) + std::to_string(PartOf(now, unit));
}

void ManualTimeMenu::Step(ClockUnit unit, bool isPlus) {
  const int64_t chosen = AddToClock(ZnTimeUtil::GetNow(), unit, isPlus ? 1 : -1);
  // The offset is taken against the clock without any manual offset, so steps add up.
  DebugService::SetManualDateTime(true, 0);
  DebugService::SetManualDateTime(true, chosen - ZnTimeUtil::GetNow());
}

void ManualTimeMenu::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  const ClockParts now = ToClockParts(ZnTimeUtil::GetNow());
  for (size_t i = 0; i < kUnits.size(); ++i) {
    const ClockUnit unit = kUnits[i];
    items_[i] = view->AddChangeValueItem(PartTitle(unit, now), [unit](bool isPlus) { Step(unit, isPlus); });
  }
}

void ManualTimeMenu::Update() {
  // The clock is read once a frame for all six titles, and only while the page is open.
  if (!list.Get()) return;
  const ClockParts now = ToClockParts(ZnTimeUtil::GetNow());
  for (size_t i = 0; i < kUnits.size(); ++i)
    if (DebugChangeValueItem* item = items_[i].Get())
      item->SetTitle(PartTitle(kUnits[i], now), ColorEnum::White);
}

}  // namespace af::debug_menu
