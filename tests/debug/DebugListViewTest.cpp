// The debug list and its four kinds of entry: what a tap runs, in which order against the list's
// closing, what the number entry accepts, and the label colours. Taps go through the canvas as a
// player's press and release would, so the templates' wiring is tried as well.
#include "debug/DebugListView.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "DebugMenuTestSupport.h"
#include "debug/DebugChangeValueItem.h"
#include "debug/DebugInputFIeldItem.h"
#include "debug/DebugToggleItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace af::debug_test {
namespace {

class DebugListViewTest : public DebugMenuTest {
 protected:
  // A fresh list under the menu's root, as a page makes it.
  DebugListView* NewList() {
    DebugListView* list = Menu().CreateList();
    EXPECT_NE(list, nullptr);
    return list;
  }
};

TEST_F(DebugListViewTest, AButtonRunsItsCallbackWhileTheListIsOpenThenClosesIt) {
  DebugListView* list = NewList();
  // The Ref reads as null once the list has closed, so the test can ask about the list afterwards
  // without touching the raw pointer.
  Ref<DebugListView> ref(list);
  bool ran = false, openDuringCallback = false;
  DebugItem* item = list->AddItem("ボタン", [&] {
    ran = true;
    // The state is recorded inside the callback because after the tap the list is closed either
    // way, and the order could no longer be told.
    openDuringCallback = ref.Get() != nullptr;
  });
  ASSERT_NE(item, nullptr);
  TapScreen(item->GetGameObject());
  EXPECT_TRUE(ran);
  EXPECT_TRUE(openDuringCallback);
  EXPECT_EQ(ref.Get(), nullptr) << "closed after the callback";
  EXPECT_EQ(OpenList(), nullptr);

  // A button without a callback only closes.
  list = NewList();
  ref = list;
  item = list->AddItem("何もしない", nullptr);
  TapScreen(item->GetGameObject());
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(DebugListViewTest, AMenuEntryClosesItsListBeforeTheCallbackOpensTheNextOne) {
  DebugListView* list = NewList();
  Ref<DebugListView> ref(list);
  bool closedFirst = false;
  Ref<DebugListView> next;
  // This is the reverse of AddItem's order. The callback opens another list, so the old one has to
  // be gone by then for OpenList to return the new one.
  DebugItem* item = list->AddMenu("ページ", [&] {
    closedFirst = ref.Get() == nullptr;
    next = Menu().CreateList();
  });
  TapScreen(item->GetGameObject());
  EXPECT_TRUE(closedFirst);
  ASSERT_NE(next.Get(), nullptr) << "the list the callback opened stays";
  EXPECT_EQ(OpenList(), next.Get());
}

TEST_F(DebugListViewTest, AToggleFlipsReportsTheNewStateAndCloses) {
  for (bool start : {true, false}) {
    SCOPED_TRACE(start);
    // The switch is a tap target of its own inside the entry, so both ways in are tried from both
    // start states. Each must flip the state exactly once: starting from true, the report is a
    // single false, and a tap handled by both switch and entry would show up as two reports.
    for (bool onTheSwitch : {false, true}) {
      SCOPED_TRACE(onTheSwitch ? "tap on the switch" : "tap on the entry");
      DebugListView* list = NewList();
      Ref<DebugListView> ref(list);
      std::vector<bool> reported;
      DebugToggleItem* item = list->AddToggleItem(
          "切替", [&](bool on) { reported.push_back(on); }, start);
      ASSERT_NE(item, nullptr);
      ASSERT_NE(item->_toggle.Get(), nullptr);
      EXPECT_EQ(item->_toggle.Get()->IsOn(), start) << "shows the state it was given";
      // A frame runs before the check so that a report sent during the update would be caught too,
      // not just one sent while the item is created.
      Frames(1);
      EXPECT_TRUE(reported.empty()) << "showing the start state reports nothing";
      TapScreen(onTheSwitch ? item->_toggle.Get()->GetGameObject() : item->GetGameObject());
      EXPECT_EQ(reported, std::vector<bool>{!start});
      EXPECT_EQ(ref.Get(), nullptr);
    }
  }
}

TEST_F(DebugListViewTest, PlusAndMinusReportTheirSideAndClose) {
  for (bool plus : {true, false}) {
    DebugListView* list = NewList();
    Ref<DebugListView> ref(list);
    std::vector<bool> reported;
    DebugChangeValueItem* item = list->AddChangeValueItem("値", [&](bool p) { reported.push_back(p); });
    ASSERT_NE(item, nullptr);
    TapScreen(item->GetGameObject());
    EXPECT_TRUE(reported.empty()) << "the entry itself is no button";
    // The check is fatal because the buttons tapped next belong to this list and can't be reached
    // once it has closed.
    ASSERT_NE(ref.Get(), nullptr);
    TapScreen((plus ? item->_plus : item->_minus).Get()->GetGameObject());
    EXPECT_EQ(reported, std::vector<bool>{plus});
    EXPECT_EQ(ref.Get(), nullptr);
  }
}

TEST_F(DebugListViewTest, TheNumberEntryHandsOnOnlyAWholeNumberAndStaysOpenOtherwise) {
  // An empty `handed` means the callback must not run. The rows sit on both sides of the 32-bit
  // limits: 2147483647 is handed on, while 2147483648 is refused instead of wrapping round or
  // being clamped.
  struct Case {
    const char* text;
    std::optional<int32_t> handed;
  } cases[] = {
      {"", std::nullopt},
      {"500", 500},
      {"-3", -3},
      {"0", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"12a", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
      {"-", std::nullopt},
      {" 5", std::nullopt},
      {"+5", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    DebugListView* list = NewList();
    Ref<DebugListView> ref(list);
    std::vector<int32_t> handed;
    DebugInputFIeldItem* item = list->AddInputFieldItem("数", [&](int32_t n) { handed.push_back(n); });
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->_input.Get(), nullptr);
    // Setting the text directly goes round the filter on typed keys, which would drop the letter
    // from "12a". The check made on submitting therefore has to refuse such text by itself.
    item->_input.Get()->SetText(c.text);
    TapScreen(item->GetGameObject());
    if (c.handed) {
      EXPECT_EQ(handed, std::vector<int32_t>{*c.handed});
      EXPECT_EQ(ref.Get(), nullptr);
    } else {
      EXPECT_TRUE(handed.empty());
      ASSERT_NE(ref.Get(), nullptr) << "the list stays for another try";
      // Only text that was tried and refused marks the entry: "-" counts as rejected, while ""
      // leaves it unmarked although neither hands on a number.
      EXPECT_EQ(item->IsRejected(), c.text[0] != '\0') << "an empty field is no error";
      // The refused entry left its list open, so it is closed by hand before the next row makes a
      // new one.
      ref.Get()->Close();
    }
    Frames(1);
  }
}

TEST_F(DebugListViewTest, DigitsTypedIntoTheFocusedFieldAreSubmittedWithReturn) {
  DebugListView* list = NewList();
  Ref<DebugListView> ref(list);
  std::vector<int32_t> handed;
  DebugInputFIeldItem* item = list->AddInputFieldItem("数", [&](int32_t n) { handed.push_back(n); });
  InputField* field = item->_input.Get();
  TapScreen(field->GetGameObject());
  ASSERT_TRUE(field->IsFocused()) << "a tap on the field focuses it, and submits nothing";
  EXPECT_TRUE(handed.empty());
  // The x is dropped, and so is the second minus because it isn't leading, which leaves "-42".
  // Backspace then removes the 2, and Return submits -4 without a tap on the entry.
  Input::PushText("-4x2-");
  Frames(1);
  EXPECT_EQ(field->GetText(), "-42") << "a number field keeps digits and a leading minus";
  PressKey(KeyCode::Backspace);
  PressKey(KeyCode::Return);
  EXPECT_EQ(handed, std::vector<int32_t>{-4});
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(DebugListViewTest, TheCloseButtonClosesTheList) {
  DebugListView* list = NewList();
  Ref<DebugListView> ref(list);
  bool ran = false;
  // The entry is there to show that closing the list from its own button runs no entry's callback.
  list->AddItem("ボタン", [&] { ran = true; });
  ASSERT_NE(list->_closeBtn.Get(), nullptr);
  TapScreen(list->_closeBtn.Get()->GetGameObject());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ran);
}

TEST_F(DebugListViewTest, EntriesStackDownTheListAndALongListScrolls) {
  DebugListView* list = NewList();
  for (int i = 0; i < 30; ++i) list->AddItem("項目" + std::to_string(i), nullptr);
  // The entries' rectangles are read only after a frame has run with all thirty in place.
  Frames(1);
  const std::vector<DebugItem*> items = Entries(list);
  ASSERT_EQ(items.size(), 30u);
  for (size_t i = 1; i < items.size(); ++i) {
    const UiRect above = items[i - 1]->GetGameObject().GetComponent<RectTransform>()->WorldRect();
    const UiRect below = items[i]->GetGameObject().GetComponent<RectTransform>()->WorldRect();
    // Canvas y grows upwards and a rectangle's y is its bottom edge, so the lower entry's top, y
    // plus height, may touch the upper entry's bottom but not pass it.
    EXPECT_LE(below.y + below.height, above.y) << "entry " << i << " overlaps the one above";
  }
  ScrollRect* scroll = list->_scroll.Get();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->MaxVerticalOffset(), 0.f) << "thirty entries do not fit";
  // A drag that starts on an entry moves the list up instead of tapping the entry.
  auto* rect = items[3]->GetGameObject().GetComponent<RectTransform>();
  const Canvas* canvas = Canvas::Of(*rect);
  // The point is worked out before the drag, since the entry's rectangle moves with the list. It
  // is used again below to put the pointer back over the list for the wheel.
  const Vector2 from = canvas->CanvasToScreen(rect->WorldRect().Center());
  Input::PushPointer({PointerEvent::Type::Down, 0, from});
  // Screen y grows downwards, unlike the canvas, so -200 is a drag towards the top. The release
  // repeats the same point, and all three events are handled in one frame.
  Input::PushPointer({PointerEvent::Type::Move, 0, from + Vector2{0, -200}});
  Input::PushPointer({PointerEvent::Type::Up, 0, from + Vector2{0, -200}});
  Frames(1);
  // The offset is kept as measured, not assumed to be 200, because the drag is given in screen
  // pixels and the offset need not be in the same unit.
  const float dragged = scroll->VerticalOffset();
  EXPECT_GT(dragged, 0.f);
  EXPECT_NE(OpenList(), nullptr) << "a drag is no tap";

  // The wheel over the list moves it, and it stops at the last entry.
  Input::PushPointer({PointerEvent::Type::Move, 0, from});
  // A negative wheel value scrolls towards the end, one WheelStep for each unit. The exact sum
  // checked next holds only while the drag and one step together stay short of the maximum offset.
  Input::PushWheel(-1.f);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->VerticalOffset(), dragged + scroll->WheelStep);
  // A hundred steps are meant to overshoot by far, so the offset has to be held at the maximum.
  Input::PushWheel(-100.f);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->VerticalOffset(), scroll->MaxVerticalOffset());
  // Over the game beside the list it does nothing.
  Input::PushPointer({PointerEvent::Type::Move, 0, {2, 480}});
  // The direction is reversed on purpose. The list is already at its end, where a further negative
  // turn would change nothing even if it were taken, while a positive one would move it back.
  Input::PushWheel(3.f);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->VerticalOffset(), scroll->MaxVerticalOffset());
}

TEST(DebugItemTitle, GreenAndWhiteColourTheLabelAndOtherValuesKeepIt) {
  GameObject* obj = GameObject::Create("Item");
  auto* item = obj->AddComponent<DebugItem>();
  auto* text = obj->AddComponent<Text>();
  item->_title = text;
  // The start colour differs from both green and white in its channels, so a label that was
  // wrongly recoloured can't pass for one that kept its tint.
  text->TintColor = {0.2f, 0.4f, 0.6f, 1};
  // The value 7 is cast in to stand for a colour SetTitle doesn't handle. The text must still
  // change, and only the tint stays.
  item->SetTitle("一", static_cast<ColorEnum>(7));
  EXPECT_EQ(item->Title(), "一");
  EXPECT_FLOAT_EQ(text->TintColor.b, 0.6f) << "an unknown colour keeps the colour";
  item->SetTitle("二", ColorEnum::Green);
  // Green is checked by bounds, which leaves its exact shade free to change, while white is
  // checked exactly.
  EXPECT_GT(text->TintColor.g, 0.8f);
  EXPECT_LT(text->TintColor.r, 0.5f);
  item->SetTitle("三", ColorEnum::White);
  EXPECT_FLOAT_EQ(text->TintColor.r, 1.f);
  EXPECT_FLOAT_EQ(text->TintColor.g, 1.f);
  EXPECT_FLOAT_EQ(text->TintColor.b, 1.f);
  // This test runs without the fixture and made its object in the shared world, so it clears that
  // world itself before other tests run.
  World::Get().Reset();
}

}  // namespace
}  // namespace af::debug_test
