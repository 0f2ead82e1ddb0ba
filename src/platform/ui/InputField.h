#pragma once
// A one-line text field. A tap focuses it; a press anywhere else, or the field going inactive, lets
// the focus go. While focused it takes the frame's typed text and backspaces, shows a blinking caret
// at the end, and Return submits. IntegerNumber keeps to what a whole number is written with: digits,
// and a minus sign in front. One field at most has the focus.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "platform/ui/Selectable.h"

namespace af {

class Text;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  // Shows the value (and the caret while focused).
  Ref<Text> TextComponent;
  // Shown instead while the value is empty.
  Ref<Text> HintText;
  ContentType Content = ContentType::Standard;
  // At most this many characters (code points); 0: no limit.
  int CharacterLimit = 0;

  InputField() { PressedScale = 1.f; }

  const std::string& GetText() const { return text_; }
  // Sets the value as it stands (no filtering) and tells OnValueChanged when it changed.
  void SetText(std::string text);
  Subject<std::string>& OnValueChanged() { return onValueChanged_; }
  // Return in a focused field.
  Subject<std::string>& OnSubmit() { return onSubmit_; }

  bool IsFocused() const;
  void Focus();
  void Blur();
  // The field that has the focus, or null.
  static InputField* Focused();

  // Typed text and backspaces as a focused field takes them (tests type through these too).
  void Type(std::string_view utf8);
  void Backspace();

  void OnPointerUp(Vector2 canvasPoint, bool inside) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // Whether `c` may follow `soFar`.
  bool Accepts(char32_t c, const std::string& soFar) const;
  void Show();

  std::string text_;
  Subject<std::string> onValueChanged_;
  Subject<std::string> onSubmit_;
};

}  // namespace af
