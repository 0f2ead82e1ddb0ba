// The one-line text field under real pointer and keyboard input: a tap focuses it, typed text and
// backspaces edit it by whole characters within its limit, the whole-number mode keeps to digits and
// a leading minus, Return submits, and a press elsewhere or the field going inactive ends the focus.
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/MainLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace af {
namespace {

// Runs an input field through main loop frames and checks its text, its focus and the events it
// reports. Taps go through the pointer helpers, while Keyboard queues text and key codes and then
// runs one frame in which the field handles them. Since only a focused field accepts keys, a test
// has to tap it before typing. The fixture also adds a second image, which gives presses somewhere
// else to land.
class InputFieldTest : public uitest::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    canvas_ = MakeCanvas();
    RectTransform* r =
        MakeRect("Field", canvas_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    r->GetGameObject().AddComponent<Image>();
    field_ = r->GetGameObject().AddComponent<InputField>();
    RectTransform* t = MakeRect("Text", r->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {380, 90});
    field_->TextComponent = t->GetGameObject().AddComponent<Text>();
    // A plain image away from the field. The anchor at 0.1 of a canvas 1920 units high puts its
    // centre at y = 192, the point OtherPx uses.
    MakeRect("Other", canvas_->GetTransform(), {0.5f, 0.1f}, {0.5f, 0.5f}, {0, 0}, {200, 100})
        ->GetGameObject()
        .AddComponent<Image>();
  }
  // One frame in which the keyboard gave `text` and the key codes `keys`.
  void Keyboard(const std::string& text, std::vector<int> keys = {}) {
    // The new input frame is begun before anything is queued, so the text and keys belong to the
    // frame that RunFrame then processes.
    Input::BeginFrame();
    Input::PushText(text);
    for (int k : keys) Input::PushKeyDown(k);
    MainLoop::Get().RunFrame();
  }
  Vector2 FieldPx() const { return canvas_->CanvasToScreen({540, 960}); }
  Vector2 OtherPx() const { return canvas_->CanvasToScreen({540, 192}); }

  Canvas* canvas_ = nullptr;
  InputField* field_ = nullptr;
};

TEST_F(InputFieldTest, ATapFocusesItAndTypingEditsWholeCharacters) {
  Keyboard("ignored");
  EXPECT_EQ(field_->GetText(), "") << "an unfocused field takes no keys";
  Tap(FieldPx());
  ASSERT_TRUE(field_->IsFocused());
  EXPECT_EQ(InputField::Focused(), field_);
  // The three characters take 1, 2 and 3 bytes in UTF-8, so removing single bytes instead of
  // characters would show up in the backspace checks below.
  Keyboard("añ日\t");
  EXPECT_EQ(field_->GetText(), "añ日") << "control characters are dropped";
  Keyboard("", {KeyCode::Backspace});
  EXPECT_EQ(field_->GetText(), "añ") << "a backspace takes the whole last character";
  // Two characters are left for three backspaces; the extra one on an empty field must do nothing.
  Keyboard("", {KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace});
  EXPECT_EQ(field_->GetText(), "");
  // The limit counts characters, not bytes: four of the five typed characters are kept, although
  // they take 12 bytes.
  field_->CharacterLimit = 4;
  Keyboard("日本語です");
  EXPECT_EQ(field_->GetText(), "日本語で");
  // Only containment is checked, so the visible text may hold more than the typed characters.
  EXPECT_NE(field_->TextComponent.Get()->Value.find("日本語で"), std::string::npos) << "shown";
}

TEST_F(InputFieldTest, TheWholeNumberModeKeepsDigitsAndALeadingMinus) {
  field_->Content = InputField::ContentType::IntegerNumber;
  Tap(FieldPx());
  // The first minus is kept because it leads; the second minus, the letter and the space are
  // dropped, leaving "-123".
  Keyboard("-1-2x3 ");
  EXPECT_EQ(field_->GetText(), "-123");
  field_->SetText("12");
  // The field is still focused, but a minus typed after "12" would not be leading, so it is
  // refused and the text stays as it was.
  Keyboard("-");
  EXPECT_EQ(field_->GetText(), "12");
}

TEST_F(InputFieldTest, ReturnSubmitsAndChangesAreReported) {
  std::vector<std::string> changed, submitted;
  // The callbacks hold references to the two local vectors, which must stay alive as long as the
  // field can report.
  field_->Disposables().Add(
      field_->OnValueChanged().Subscribe([&](const std::string& v) { changed.push_back(v); }));
  field_->Disposables().Add(
      field_->OnSubmit().Subscribe([&](const std::string& v) { submitted.push_back(v); }));
  Keyboard("", {KeyCode::Return});
  EXPECT_TRUE(submitted.empty()) << "only a focused field submits";
  Tap(FieldPx());
  // Text and Return arrive in the same frame. The text has to be applied first, or the submitted
  // value would be empty.
  Keyboard("42", {KeyCode::Return});
  // The two digits arrive as one piece of text and give one report, and Return adds no further
  // change.
  EXPECT_EQ(changed, std::vector<std::string>{"42"});
  EXPECT_EQ(submitted, std::vector<std::string>{"42"});
}

TEST_F(InputFieldTest, APressElsewhereOrGoingInactiveEndsTheFocus) {
  Tap(FieldPx());
  ASSERT_TRUE(field_->IsFocused());
  Tap(FieldPx());
  // The frame gives the field a chance to react to the second tap before the focus is checked.
  MainLoop::Get().RunFrame();
  EXPECT_TRUE(field_->IsFocused()) << "a second tap on it keeps the focus";
  // Only the press is sent, without a release, so the focus has to end on the way down.
  Pointer(PointerEvent::Type::Down, OtherPx());
  MainLoop::Get().RunFrame();
  EXPECT_FALSE(field_->IsFocused());
  Keyboard("7");
  EXPECT_EQ(field_->GetText(), "");

  Tap(FieldPx());
  ASSERT_TRUE(field_->IsFocused());
  field_->GetGameObject().SetActive(false);
  // No frame is run after the object goes inactive: the focus must be cleared at once, so that
  // nothing keeps pointing at a field that is out of use.
  EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
}  // namespace af
