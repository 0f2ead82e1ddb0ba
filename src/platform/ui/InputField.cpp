/*
 * Edits one line of text from the frame's input. Type and Backspace build a new string and hand it
 * to SetText, the single place where text_ changes and subscribers are told. The focus is one
 * shared reference, so giving it to a field takes it from another without a call; the former
 * holder notices in its next Show.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace af {

namespace {

Ref<InputField> g_focused;

// The caret shows for the first half of every second.
constexpr double kBlinkSeconds = 1.0;

// U+00E9, for example, becomes C3 A9: the upper bits go into the lead byte, six bits into each
// byte after it.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Before OnNext, so that subscribers find the new value already shown.
  Show();
  onValueChanged_.OnNext(text_);
}

bool InputField::IsFocused() const {
  return g_focused.Get() == this;
}

void InputField::Focus() {
  g_focused = this;
  Show();
}

void InputField::Blur() {
  if (IsFocused()) g_focused = nullptr;
  Show();
}

InputField* InputField::Focused() {
  InputField* f = g_focused.Get();
  return f && f->IsActiveAndEnabled() ? f : nullptr;
}

bool InputField::Accepts(char32_t c, const std::string& soFar) const {
  if (c < 0x20 || c == 0x7F) return false;
  if (Content == ContentType::IntegerNumber) return (c >= U'0' && c <= U'9') || (c == U'-' && soFar.empty());
  return true;
}

void InputField::Type(std::string_view utf8) {
  std::string next = text_;
  size_t count = DecodeUtf8(next).size();
  for (char32_t c : DecodeUtf8(utf8)) {
    // Counted in code points, and rejected characters use up nothing: with a limit of 3, "1a234"
    // typed into an empty IntegerNumber field gives "123".
    if (CharacterLimit > 0 && static_cast<int>(count) >= CharacterLimit) break;
    if (!Accepts(c, next)) continue;
    AppendUtf8(next, c);
    ++count;
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (text_.empty()) return;
  std::string next = text_;
  // Back over the continuation bytes to the start of the last code point.
  size_t end = next.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) --end;
  next.erase(end);
  SetText(std::move(next));
}

void InputField::OnPointerUp(Vector2 canvasPoint, bool inside) {
  // Read first, so that the base class's handling of the release cannot change the answer.
  const bool wasPressed = pressed_;
  Selectable::OnPointerUp(canvasPoint, inside);
  if (wasPressed && inside && IsActiveAndEnabled() && IsInteractableInHierarchy()) Focus();
}

void InputField::Update() {
  Selectable::Update();
  if (IsFocused()) {
    // A press that landed anywhere but here this frame takes the focus away.
    for (const PointerEvent& e : Input::PointerEvents())
      if (e.type == PointerEvent::Type::Down && EventSystem::Hit(e.position) != this) Blur();
  }
  // Asked again, since the loop above may have blurred the field; what was typed in the frame of a
  // press elsewhere is then not taken.
  if (IsFocused() && IsInteractableInHierarchy()) {
    for (int code : Input::KeysDown())
      if (code == KeyCode::Backspace) Backspace();
    if (!Input::TypedText().empty()) Type(Input::TypedText());
    if (Input::GetKeyDown(KeyCode::Return)) onSubmit_.OnNext(text_);
  }
  // Runs on each update, focused or not, to blink the caret and to drop it once the focus has
  // moved on.
  Show();
}

void InputField::OnDisable() {
  Blur();
}

void InputField::Show() {
  const bool focused = IsFocused();
  if (Text* t = TextComponent.Get()) {
    const bool caret = focused && std::fmod(Time::UnscaledTime(), kBlinkSeconds) < kBlinkSeconds / 2;
    t->Value = text_ + (caret ? "|" : "");
  }
  if (Text* p = HintText.Get()) p->GetGameObject().SetActive(text_.empty() && !focused);
}

}  // namespace af
