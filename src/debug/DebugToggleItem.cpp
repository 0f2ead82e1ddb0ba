/*
 * Keeps an on/off state in step with an optional switch: a tap goes through Flip, and both the
 * switch's report and the path without a switch end in Changed, which stores the state and tells
 * the listener.
 */
#include "debug/DebugToggleItem.h"

#include "platform/ui/Toggle.h"

namespace af::debug_menu {

void DebugToggleItem::Init(bool isOn, std::function<void(bool)> onChanged) {
  _isOn = isOn;
  if (Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
  onChanged_ = std::move(onChanged);
}

void DebugToggleItem::Flip() {
  // The switch reports its own change; without one the entry keeps the state itself.
  if (Toggle* toggle = _toggle.Get())
    toggle->SetIsOn(!_isOn);
  else
    Changed(!_isOn);
}

void DebugToggleItem::Awake() {
  SetOnTap([this] { Flip(); });
  DebugItem::Awake();
  Ref<DebugToggleItem> self(this);
  if (Toggle* toggle = _toggle.Get())
    Disposables().Add(toggle->OnValueChanged().Subscribe([self](const bool& on) {
      if (DebugToggleItem* item = self.Get()) item->Changed(on);
    }));
}

void DebugToggleItem::Changed(bool isOn) {
  _isOn = isOn;
  // A copy is called, so the running callback stays alive even if it calls Init and replaces
  // onChanged_.
  if (auto onChanged = onChanged_) onChanged(isOn);
}

}  // namespace af::debug_menu
