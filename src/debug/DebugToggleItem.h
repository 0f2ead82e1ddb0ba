#pragma once
// An on/off entry: a tap of the entry or of its switch flips it and reports the new state.
#include <functional>

#include "debug/DebugItem.h"

namespace af {
class Toggle;
}  // namespace af

namespace af::debug_menu {

class DebugToggleItem : public DebugItem {
 public:
  Ref<Toggle> _toggle;
  bool _isOn = false;

  // Shows `isOn` without reporting it; `onChanged` gets each flip's new state.
  void Init(bool isOn, std::function<void(bool)> onChanged);
  void Flip();

 protected:
  void Awake() override;

 private:
  void Changed(bool isOn);
  std::function<void(bool)> onChanged_;
};

}  // namespace af::debug_menu
