#pragma once
// One entry of a debug list: a label and the button that runs it. The list decides what a tap does.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {
class Button;
class Text;
}  // namespace af

namespace af::debug_menu {

enum class ColorEnum { White = 0, Green = 1 };

class DebugItem : public Component {
 public:
  Ref<Text> _title;
  Ref<Button> _btn;

  // Sets the label; Green colours it green, White white, any other value keeps its colour.
  void SetTitle(std::string_view title, ColorEnum color);
  std::string Title() const;
  // What a tap of the entry's button runs (replacing what was set before).
  void SetOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  // A tap, as the button gives it (tests and keyboard use).
  void Tap();

 protected:
  void Awake() override;

 private:
  std::function<void()> onTap_;
};

}  // namespace af::debug_menu
