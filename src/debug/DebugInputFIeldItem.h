#pragma once
// A number entry: a text field beside the label. A tap of the entry (or Return in the field) reads
// the field as a 32-bit whole number and hands it on; an empty field does nothing, and text that is
// not such a number is refused (the field turns red) without handing anything on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "debug/DebugItem.h"

namespace af {
class InputField;
}  // namespace af

namespace af::debug_menu {

// A whole number from -2147483648 to 2147483647 in decimal digits with an optional minus sign,
// nothing else (no spaces, plus sign or fraction); none otherwise.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

class DebugInputFIeldItem : public DebugItem {
 public:
  Ref<InputField> _input;

  // `onNumber` gets the number of each accepted tap.
  void Init(std::function<void(int32_t)> onNumber);
  // Reads the field: true when a number was handed on.
  bool Submit();
  bool IsRejected() const { return rejected_; }

 protected:
  void Awake() override;

 private:
  void ShowRejected(bool rejected);
  std::function<void(int32_t)> onNumber_;
  bool rejected_ = false;
};

}  // namespace af::debug_menu
