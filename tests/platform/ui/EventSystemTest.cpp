// Pointer routing: the topmost widget takes a press, a click needs the press and the release on
// the same interactable button, locked or hidden widgets take nothing, and a press no widget takes
// is free for the joystick.
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace af {
namespace {

// Drives the event system with synthetic pointer events against small canvases and checks which
// widget receives each press. Every test builds its widgets on the canvas made in SetUp, converts
// canvas points to screen pixels with Px, and sends Down, Move and Up separately or as one Tap.
// Outcomes are read from click counters, from the button's own state and from FreePress, which is
// set only when no widget took the press. A test that sends Down by itself must send Up before
// starting another press with the same pointer.
class EventRouting : public uitest::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    canvas_ = MakeCanvas();
  }
  // A 200 x 200 image button centred on a canvas point; counts its clicks.
  Button* MakeButton(const std::string& name, Transform& parent, Vector2 centre, int* clicks) {
    // The zero anchor makes the position count from the parent's lower-left corner, so the centre
    // equals a canvas point only when the parent is the canvas itself.
    RectTransform* r = MakeRect(name, parent, {0, 0}, {0.5f, 0.5f}, centre, {200, 200});
    r->GetGameObject().AddComponent<Image>();
    auto* b = r->GetGameObject().AddComponent<Button>();
    // The subscription keeps the raw pointer to the caller's counter, so the counter must outlive
    // any click on this button. Each click adds one, which lets the tests catch double clicks as
    // well as missing ones.
    b->Disposables().Add(b->OnClick().Subscribe([clicks] { ++*clicks; }));
    return b;
  }
  // Canvas point to screen pixel on the default 540 x 960 screen.
  Vector2 Px(Vector2 canvasPoint) const { return canvas_->CanvasToScreen(canvasPoint); }

  Canvas* canvas_ = nullptr;
};

TEST_F(EventRouting, ClickFiresOncePerPressAndReleaseOnTheButton) {
  int clicks = 0;
  Button* b = MakeButton("Ok", canvas_->GetTransform(), {540, 960}, &clicks);
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  EXPECT_TRUE(b->IsPressed());
  EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
  EXPECT_FALSE(EventSystem::FreePress());
  // The button spans 440 to 640 across and 860 to 1060 up, so (560, 980) is still on it and the
  // press stays valid despite the movement.
  Pointer(PointerEvent::Type::Move, Px({560, 980}));
  EXPECT_EQ(clicks, 0) << "a click waits for the release";
  Pointer(PointerEvent::Type::Up, Px({560, 980}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->IsPressed());
  // The pointer was lifted at a point inside the button, yet it no longer counts as over the UI:
  // the answer follows the press, not just the position.
  EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
  // An extra release and an idle frame do not click again.
  Pointer(PointerEvent::Type::Up, Px({560, 980}));
  // A frame without new pointer events must not replay the release that came before it.
  Input::BeginFrame();
  EventSystem::Process();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, PressOrReleaseOffTheButtonDoesNotClick) {
  int clicks = 0;
  MakeButton("Ok", canvas_->GetTransform(), {540, 960}, &clicks);
  // Pressed on it, released off it.
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  // The drag leaves the button before the release, so the press that began on it ends without a
  // click.
  Pointer(PointerEvent::Type::Move, Px({900, 200}));
  Pointer(PointerEvent::Type::Up, Px({900, 200}));
  // Pressed off it, released on it.
  Pointer(PointerEvent::Type::Down, Px({900, 200}));
  EXPECT_TRUE(EventSystem::FreePress());
  // The press began on empty canvas, and arriving over the button later does not give it that
  // press.
  Pointer(PointerEvent::Type::Move, Px({540, 960}));
  Pointer(PointerEvent::Type::Up, Px({540, 960}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventRouting, TopmostCanvasAndLastSiblingWin) {
  int under = 0, over = 0, top = 0;
  MakeButton("Under", canvas_->GetTransform(), {540, 960}, &under);
  MakeButton("Over", canvas_->GetTransform(), {560, 960}, &over);
  // The buttons span 440 to 640 and 460 to 660 across, so x = 550 lies on both and only the
  // drawing order can decide.
  Tap(Px({550, 960}));
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1) << "the later sibling is drawn on top";

  // A canvas of higher sort order, made first, still wins over the one made later.
  Canvas* popup = MakeCanvas(10);
  // This canvas is created last but has the lowest sort order, which separates the effect of the
  // order from that of creation time.
  Canvas* low = MakeCanvas(-5);
  MakeButton("Top", popup->GetTransform(), {550, 960}, &top);
  int low_clicks = 0;
  MakeButton("Low", low->GetTransform(), {550, 960}, &low_clicks);
  Tap(Px({550, 960}));
  EXPECT_EQ(top, 1);
  // The count is still 1 from the first tap: the popup took the second one, and nothing was passed
  // down to the canvas below.
  EXPECT_EQ(over, 1);
  EXPECT_EQ(low_clicks, 0);
  // Hit returns the button that would take the press, not the image that was found under the
  // point.
  EXPECT_EQ(EventSystem::Hit(Px({550, 960})),
            popup->GetTransform().Find("Top")->GetGameObject().GetComponent<Button>());
}

TEST_F(EventRouting, ChildGraphicsPassThePressToTheirButton) {
  int clicks = 0;
  Button* b = MakeButton("Ok", canvas_->GetTransform(), {540, 960}, &clicks);
  RectTransform* label = MakeRect("Label", b->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 60});
  // The label's image lies over the middle of the button and is a raycast target by default. It
  // has no button of its own, so the press must climb to the parent.
  label->GetGameObject().AddComponent<Image>();
  Tap(Px({540, 960}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, LockedWidgetsSwallowThePressWithoutClicking) {
  int clicks = 0;
  Button* b = MakeButton("Ok", canvas_->GetTransform(), {540, 960}, &clicks);
  b->SetInteractable(false);
  Tap(Px({540, 960}));
  EXPECT_EQ(clicks, 0);
  // Click called from code obeys the lock too, and reports the refusal by returning false.
  EXPECT_FALSE(b->Click());
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  EXPECT_FALSE(EventSystem::FreePress()) << "a disabled button still covers the screen behind it";
  // The release ends this press, so the group checks below begin with no pointer down.
  Pointer(PointerEvent::Type::Up, Px({540, 960}));

  b->SetInteractable(true);
  // The group sits on the canvas object, an ancestor of the button. The button's own flag is on
  // again, so only the group can be what stops the next tap.
  auto* group = canvas_->GetGameObject().AddComponent<CanvasGroup>();
  group->Interactable = false;
  Tap(Px({540, 960}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->IsInteractableInHierarchy());
  group->Interactable = true;
  Tap(Px({540, 960}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, GroupsThatDoNotBlockAndInactiveObjectsAreNeverHit) {
  int under = 0, over = 0;
  MakeButton("Under", canvas_->GetTransform(), {540, 960}, &under);
  // Both buttons cover the same area, and this one is the later sibling, so it would win if its
  // group did not let presses through.
  Button* overButton = MakeButton("Over", canvas_->GetTransform(), {540, 960}, &over);
  auto* group = overButton->GetGameObject().AddComponent<CanvasGroup>();
  group->BlocksRaycasts = false;
  Tap(Px({540, 960}));
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 1) << "the press goes through to what is behind";

  // Blocking is switched back on first, so that being inactive is the only reason left for the
  // button to be passed over.
  group->BlocksRaycasts = true;
  overButton->GetGameObject().SetActive(false);
  Tap(Px({540, 960}));
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 2);

  // With nothing left under the point, the press is free.
  canvas_->GetTransform().Find("Under")->GetGameObject().SetActive(false);
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  // This has to be an assertion that stops the test, because the next line dereferences the
  // optional.
  ASSERT_TRUE(EventSystem::FreePress());
  // The free press carries its position in screen pixels, not canvas units, so the expected value
  // is converted as well.
  EXPECT_NEAR(EventSystem::FreePress()->x, Px({540, 960}).x, 1e-3f);
}

TEST_F(EventRouting, RaycastTargetOffLetsThePressThrough) {
  RectTransform* r =
      MakeRect("Decor", canvas_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  // The image has no button on it or above it, yet it takes the press, because raycast targets are
  // on by default.
  auto* image = r->GetGameObject().AddComponent<Image>();
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  EXPECT_FALSE(EventSystem::FreePress()) << "a plain panel blocks the joystick";
  Pointer(PointerEvent::Type::Up, Px({540, 960}));
  image->RaycastTarget = false;
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  EXPECT_TRUE(EventSystem::FreePress());
}

TEST_F(EventRouting, PressedButtonTintsItsGraphicAndShrinks) {
  int clicks = 0;
  Button* b = MakeButton("Ok", canvas_->GetTransform(), {540, 960}, &clicks);
  auto* image = b->GetGameObject().GetComponent<Image>();
  // A colour unlike the state tints makes it visible if a state change overwrites the graphic's
  // own colour instead of the separate state tint.
  image->TintColor = Color(1, 0, 0, 1);
  Pointer(PointerEvent::Type::Down, Px({540, 960}));
  EXPECT_EQ(image->StateTint, b->PressedColor);
  // The expected width is the 200 units given at creation times the pressed scale, so the world
  // rectangle includes the object's scale.
  EXPECT_NEAR(b->GetGameObject().GetComponent<RectTransform>()->WorldRect().width, 200 * b->PressedScale,
              1e-3f);
  Pointer(PointerEvent::Type::Up, Px({540, 960}));
  EXPECT_EQ(image->StateTint, b->NormalColor);
  EXPECT_EQ(image->TintColor, Color(1, 0, 0, 1)) << "the graphic's own colour survives the states";
  b->SetInteractable(false);
  EXPECT_EQ(image->StateTint, b->DisabledColor);
  // The image's own alpha is 1 and no group lies above it, so the disabled tint's alpha is all
  // that remains.
  EXPECT_NEAR(image->EffectiveAlpha(), b->DisabledColor.a, 1e-5f);
}

TEST_F(EventRouting, EffectiveAlphaMultipliesEveryGroupAbove) {
  auto* outer = canvas_->GetGameObject().AddComponent<CanvasGroup>();
  outer->Alpha = 0.5f;
  RectTransform* panel =
      MakeRect("Panel", canvas_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  panel->GetGameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
  RectTransform* leaf = MakeRect("Leaf", panel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* image = leaf->GetGameObject().AddComponent<Image>();
  image->TintColor.a = 0.8f;
  // The image's 0.8 is multiplied by 0.5 from the panel's group and 0.5 from the canvas's group:
  // 0.8 x 0.5 x 0.5 = 0.2.
  EXPECT_NEAR(image->EffectiveAlpha(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace af
