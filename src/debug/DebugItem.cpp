#include "debug/DebugItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace af::debug_menu {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0.3f, 0.95f, 0.35f, 1};
}  // namespace

void DebugItem::SetTitle(std::string_view title, ColorEnum color) {
  Text* text = _title.Get();
  if (!text) return;
  text->Value = std::string(title);
  if (color == ColorEnum::Green) text->TintColor = kGreen;
  if (color == ColorEnum::White) text->TintColor = kWhite;
}

std::string DebugItem::Title() const {
  const Text* text = _title.Get();
  return text ? text->Value : std::string();
}

void DebugItem::Tap() {
  // The handler may close the list and with it this entry; it is copied first.
  if (auto onTap = onTap_) onTap();
}

void DebugItem::Awake() {
  Ref<DebugItem> self(this);
  if (Button* button = _btn.Get())
    Disposables().Add(button->OnClick().Subscribe([self] {
      if (DebugItem* item = self.Get()) item->Tap();
    }));
}

}  // namespace af::debug_menu
