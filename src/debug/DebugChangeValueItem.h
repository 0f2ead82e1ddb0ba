#pragma once
// A plus/minus entry: the plus button reports true, the minus button false.
#include <functional>

#include "debug/DebugItem.h"

namespace af::debug_menu {

class DebugChangeValueItem : public DebugItem {
 public:
  Ref<Button> _plus;
  Ref<Button> _minus;

  void Init(std::function<void(bool)> onChange);
  void Plus() { Change(true); }
  void Minus() { Change(false); }

 protected:
  void Awake() override;

 private:
  void Change(bool isPlus);
  std::function<void(bool)> onChange_;
};

}  // namespace af::debug_menu
