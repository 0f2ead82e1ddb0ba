/*
 * Turns clicks on two buttons into one bool callback, by way of Plus or Minus and then Change. The
 * callback is read at click time, so Init may run before or after Awake.
 */
#include "debug/DebugChangeValueItem.h"

#include "platform/ui/Button.h"

namespace af::debug_menu {

void DebugChangeValueItem::Init(std::function<void(bool)> onChange) {
  onChange_ = std::move(onChange);
}

void DebugChangeValueItem::Change(bool isPlus) {
  // Copied before the call, because the handler may close the list that holds this entry.
  if (auto onChange = onChange_) onChange(isPlus);
}

void DebugChangeValueItem::Awake() {
  DebugItem::Awake();
  Ref<DebugChangeValueItem> self(this);
  if (Button* plus = _plus.Get())
    Disposables().Add(plus->OnClick().Subscribe([self] {
      if (DebugChangeValueItem* item = self.Get()) item->Plus();
    }));
  if (Button* minus = _minus.Get())
    Disposables().Add(minus->OnClick().Subscribe([self] {
      if (DebugChangeValueItem* item = self.Get()) item->Minus();
    }));
}

}  // namespace af::debug_menu
