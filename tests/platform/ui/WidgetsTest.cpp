// Toggles, sliders and the paged scroll view under real pointer input.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace af {
namespace {

// Drives a toggle, a slider and a paged scroll view with simulated pointer events and checks their
// state, their visuals and the values they report. Each test places widgets on one canvas, aims at
// canvas points that Px turns into screen points, and sends them through the event system with
// Pointer or Tap. Those calls run no main-loop frame, so a test calls Frames wherever time has to
// pass, to make a drag slow or let a page ease finish. PagedScroll adds a three-page view with a
// button on top of this setup.
class Widgets : public uitest::UiWorld {
 protected:
  void SetUp() override {
    // The base resets the process state, so it has to run before the clock mode is set and the
    // canvas is made.
    UiWorld::SetUp();
    // A swipe's speed and a page's ease are read in frames, so the clock takes fixed steps.
    Time::SetFixedStepMode(true);
    canvas_ = MakeCanvas();
  }
  Vector2 Px(Vector2 canvasPoint) const { return canvas_->CanvasToScreen(canvasPoint); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }
  Canvas* canvas_ = nullptr;
};

TEST_F(Widgets, ToggleFlipsOnTapAndShowsItsMarkOnlyWhileOn) {
  RectTransform* r =
      MakeRect("Toggle", canvas_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  r->GetGameObject().AddComponent<Image>();
  auto* toggle = r->GetGameObject().AddComponent<Toggle>();
  // The mark is a bare object; the toggle shows or hides it through its active flag alone.
  GameObject* mark = World::Get().CreateGameObject("Check", &r->GetTransform());
  toggle->OnGraphic = mark;
  std::vector<bool> seen;
  toggle->Disposables().Add(toggle->OnValueChanged().Subscribe([&](const bool& on) { seen.push_back(on); }));
  // Setting the value silently still has to update the mark, which is why the mark is checked
  // before the first tap.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->ActiveSelf());
  Tap(Px({540, 960}));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->ActiveSelf());
  Tap(Px({540, 960}));
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(mark->ActiveSelf());
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);  // no change, no report
  // Only the two taps were reported: on, then off. The silent set and the repeated SetIsOn left no
  // entry.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(mark->ActiveSelf());
}

TEST_F(Widgets, SliderFollowsThePointerAndDrivesItsFill) {
  RectTransform* r =
      MakeRect("Slider", canvas_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
  r->GetGameObject().AddComponent<Image>();
  auto* slider = r->GetGameObject().AddComponent<Slider>();
  RectTransform* fillRect = MakeRect("Fill", r->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
  fillRect->StretchToParent();
  auto* fill = fillRect->GetGameObject().AddComponent<Image>();
  // The fill covers the whole slider, so it is kept out of hit testing and the slider's own image
  // takes the press.
  fill->RaycastTarget = false;
  slider->Fill = fill;
  slider->MinValue = 0;
  slider->MaxValue = 10;
  std::vector<float> seen;
  slider->Disposables().Add(slider->OnValueChanged().Subscribe([&](const float& v) { seen.push_back(v); }));
  // The slider spans x 140..940 on the canvas.
  Pointer(PointerEvent::Type::Down, Px({340, 960}));
  // 340 is 200 units into an 800-unit track, a quarter of the way, and a quarter of the range 0 to
  // 10 is 2.5. The press alone sets the value, with no move needed.
  EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
  Pointer(PointerEvent::Type::Move, Px({2000, 960}));
  EXPECT_NEAR(slider->Value(), 10.f, 1e-4f) << "clamped at the end";
  EXPECT_NEAR(fill->FillAmount, 1.f, 1e-4f);
  Pointer(PointerEvent::Type::Up, Px({2000, 960}));
  // A value below the range is clamped to MinValue, and the fill follows even though no one is
  // notified.
  slider->SetValueWithoutNotify(-3);
  EXPECT_EQ(slider->Value(), 0.f);
  EXPECT_EQ(fill->FillAmount, 0.f);
  // The press reported 2.5 and the move reported 10. The release at the same point and the silent
  // set add nothing.
  EXPECT_EQ(seen.size(), 2u);
  // Minimum and maximum are now both 0, so the normalized value has no range to divide by.
  slider->MaxValue = 0;
  EXPECT_EQ(slider->NormalizedValue(), 0.f) << "an empty range reads 0";
}

class PagedScroll : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    // A 600-wide view in the middle of the canvas, three pages of content, a button on page 0.
    view_ = MakeRect("View", canvas_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    view_->GetGameObject().AddComponent<Image>();
    scroll_ = view_->GetGameObject().AddComponent<ScrollRect>();
    // Anchor and pivot are both on the left edge, so x = 0 shows page 0 and page n rests at x =
    // -600 * n.
    content_ = MakeRect("Content", view_->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {1800, 400});
    scroll_->Content = content_;
    scroll_->PageCount = 3;
    RectTransform* b =
        MakeRect("Buy", content_->GetTransform(), {0, 0.5f}, {0.5f, 0.5f}, {300, 0}, {200, 100});
    b->GetGameObject().AddComponent<Image>();
    button_ = b->GetGameObject().AddComponent<Button>();
    button_->Disposables().Add(button_->OnClick().Subscribe([this] { ++clicks_; }));
    scroll_->Disposables().Add(
        scroll_->OnPageChanged().Subscribe([this](const int& p) { pages_.push_back(p); }));
  }
  RectTransform* view_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
  std::vector<int> pages_;
};

TEST_F(PagedScroll, SlowDragPastHalfAPageSnapsToTheNextWithAnEase) {
  Pointer(PointerEvent::Type::Down, Px({700, 960}));
  Frames(15);  // half a second: not a swipe
  Pointer(PointerEvent::Type::Move, Px({340, 960}));
  EXPECT_NEAR(content_->AnchoredPosition.x, -360, 1e-3f);
  Pointer(PointerEvent::Type::Up, Px({340, 960}));
  // The drag covered 360 of a 600-unit page, or 0.6, so the nearest page is 1. The page changes at
  // release, before the content has eased there.
  EXPECT_EQ(scroll_->CurrentPage(), 1);
  Frames(1);
  const float mid = content_->AnchoredPosition.x;
  EXPECT_LT(mid, -360.f);
  EXPECT_GT(mid, -600.f) << "the snap is animated, not a jump";
  Frames(10);
  EXPECT_NEAR(content_->AnchoredPosition.x, -600, 1e-3f);
  EXPECT_EQ(pages_, (std::vector<int>{1}));
}

TEST_F(PagedScroll, QuickShortSwipeTurnsThePageAndASlowOneDoesNot) {
  // No frame runs between press and release, so this 100-unit drag counts as a swipe although it
  // is far short of the 300 units that make half a page.
  Pointer(PointerEvent::Type::Down, Px({700, 960}));
  Pointer(PointerEvent::Type::Move, Px({600, 960}));
  Pointer(PointerEvent::Type::Up, Px({600, 960}));
  EXPECT_EQ(scroll_->CurrentPage(), 1);
  Frames(10);

  Pointer(PointerEvent::Type::Down, Px({700, 960}));
  Frames(15);
  // The same 100 units after half a second is no swipe, so the content returns to page 1 at -600.
  Pointer(PointerEvent::Type::Move, Px({600, 960}));
  Pointer(PointerEvent::Type::Up, Px({600, 960}));
  EXPECT_EQ(scroll_->CurrentPage(), 1) << "back to where it was";
  Frames(10);
  EXPECT_NEAR(content_->AnchoredPosition.x, -600, 1e-3f);

  // Page 7 is clamped to the last index, 2, and the position is checked with no frame run, so this
  // call must jump rather than ease.
  scroll_->GoToPage(7, true);
  EXPECT_EQ(scroll_->CurrentPage(), 2);
  EXPECT_NEAR(content_->AnchoredPosition.x, -1200, 1e-3f);
}

TEST_F(PagedScroll, DraggingAButtonScrollsInsteadOfClicking) {
  // The button sits at canvas x 440..640 on page 0.
  Tap(Px({490, 960}));
  EXPECT_EQ(clicks_, 1);
  Pointer(PointerEvent::Type::Down, Px({490, 960}));
  EXPECT_TRUE(button_->IsPressed());
  // The content moves 190 units, which takes the press away from the button. The release then
  // turns the page as a quick swipe, since 190 is under half a page.
  Pointer(PointerEvent::Type::Move, Px({300, 960}));
  EXPECT_FALSE(button_->IsPressed());
  EXPECT_LT(content_->AnchoredPosition.x, 0.f);
  Pointer(PointerEvent::Type::Up, Px({300, 960}));
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(scroll_->CurrentPage(), 1);
}

TEST_F(PagedScroll, ContentOutsideTheViewIsNotHit) {
  // Page 1 holds a button just right of the view, at canvas x 990..1090 while on page 0.
  RectTransform* b =
      MakeRect("Next", content_->GetTransform(), {0, 0.5f}, {0.5f, 0.5f}, {800, 0}, {200, 100});
  b->GetGameObject().AddComponent<Image>();
  int clicks = 0;
  auto* next = b->GetGameObject().AddComponent<Button>();
  next->Disposables().Add(next->OnClick().Subscribe([&] { ++clicks; }));
  Pointer(PointerEvent::Type::Down, Px({1000, 960}));
  EXPECT_TRUE(EventSystem::FreePress()) << "clipped away, so nothing is there";
  Pointer(PointerEvent::Type::Up, Px({1000, 960}));
  scroll_->GoToPage(1, true);
  // Page 1 shifts the content 600 to the left, which brings the button's centre from canvas x 1040
  // to 440, so a tap at 500 now lands on it.
  Tap(Px({500, 960}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace af
