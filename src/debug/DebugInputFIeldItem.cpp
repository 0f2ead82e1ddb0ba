/*
 * Reads a text field as a 32-bit number and hands accepted numbers to onNumber_. A tap on the
 * entry and a submit from the field both end in Submit, which parses the text, sets or clears the
 * rejected mark and only then calls the handler. Awake does the wiring.
 */
#include "debug/DebugInputFIeldItem.h"

#include <charconv>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace af::debug_menu {

namespace {
constexpr Color kNormalField{1, 1, 1, 1};
constexpr Color kRejectedField{1, 0.55f, 0.55f, 1};
}  // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  // Refuses text with no digit after the optional sign, such as "" or "-".
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int32_t value = 0;
  // from_chars takes the sign itself and reports a number out of range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12a" parses as 12 but stops at the "a".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void DebugInputFIeldItem::Init(std::function<void(int32_t)> onNumber) {
  onNumber_ = std::move(onNumber);
}

bool DebugInputFIeldItem::Submit() {
  InputField* field = _input.Get();
  if (!field || field->GetText().empty()) return false;
  const std::optional<int32_t> number = ParseWholeNumber(field->GetText());
  if (!number) {
    Log::Warn("debug menu: \"" + field->GetText() +
              "\" is not a whole number from -2147483648 to 2147483647");
    ShowRejected(true);
    return false;
  }
  // The mark is cleared before the handler runs, because the handler may close the list with this
  // entry in it.
  ShowRejected(false);
  if (auto onNumber = onNumber_) onNumber(*number);
  return true;
}

void DebugInputFIeldItem::Awake() {
  // This handler is kept in the entry itself, so it captures this directly. The field
  // subscriptions below use a Ref and do nothing once the entry is gone.
  SetOnTap([this] { Submit(); });
  DebugItem::Awake();
  Ref<DebugInputFIeldItem> self(this);
  if (InputField* field = _input.Get()) {
    Disposables().Add(field->OnSubmit().Subscribe([self](const std::string&) {
      if (DebugInputFIeldItem* item = self.Get()) item->Submit();
    }));
    // A refusal shows until the text is changed.
    Disposables().Add(field->OnValueChanged().Subscribe([self](const std::string&) {
      if (DebugInputFIeldItem* item = self.Get()) item->ShowRejected(false);
    }));
  }
}

void DebugInputFIeldItem::ShowRejected(bool rejected) {
  // Stored first, so IsRejected is right even when there is no field or image to tint.
  rejected_ = rejected;
  if (InputField* field = _input.Get())
    if (auto* image = field->GetGameObject().GetComponent<Image>())
      image->TintColor = rejected ? kRejectedField : kNormalField;
}

}  // namespace af::debug_menu
