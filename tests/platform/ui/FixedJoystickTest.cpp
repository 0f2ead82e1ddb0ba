// The joystick takes only presses no widget took, follows that pointer until it lifts, reports the
// knob's offset over its radius with a dead zone, and falls back to the keyboard.
#include "platform/ui/FixedJoystick.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace af {
namespace {

// Feeds a joystick whole frames of input and checks the direction it reports and where its ring
// and knob end up. Each step routes the pointer event first and updates the components afterwards,
// since the joystick picks up a free press during its update. The fixture lays the joystick over
// the whole canvas and adds one button as a rival for presses. Test points are in canvas units,
// with y growing upwards.
class Joystick : public uitest::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    canvas_ = MakeCanvas();
    RectTransform* area = MakeRect("Joystick", canvas_->GetTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The area spans the whole canvas but is given no image, so it takes no presses itself and
    // leaves them free for the joystick.
    area->StretchToParent();
    joystick_ = area->GetGameObject().AddComponent<FixedJoystick>();
    ring_ = MakeRect("Ring", area->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 280});
    auto* ringImage = ring_->GetGameObject().AddComponent<Image>();
    ringImage->ImageShape = Image::Shape::Circle;
    // The ring and the knob must not be raycast targets: a press landing on them would count as
    // taken by a widget, and the joystick accepts only free ones.
    ringImage->RaycastTarget = false;
    knob_ = MakeRect("Knob", ring_->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    knob_->GetGameObject().AddComponent<Image>()->RaycastTarget = false;
    joystick_->Background = ring_;
    joystick_->Handle = knob_;
    // Offsets are divided by this radius, and the dead zone is a fraction of it: 0.1 of 100 means
    // the first 10 units give no direction.
    joystick_->Radius = 100;
    joystick_->DeadZone = 0.1f;
    // A button in the upper-left corner.
    RectTransform* b = MakeRect("Pause", canvas_->GetTransform(), {0, 1}, {0, 1}, {0, 0}, {200, 200});
    b->GetGameObject().AddComponent<Image>();
    b->GetGameObject().AddComponent<Button>();
  }
  Vector2 Px(Vector2 canvasPoint) const { return canvas_->CanvasToScreen(canvasPoint); }
  void Frame(PointerEvent::Type type, Vector2 canvasPoint, int id = 0) {
    // The order matters: the event has to be routed before the update, or the joystick would react
    // one frame late.
    Pointer(type, Px(canvasPoint), id);
    World::Get().UpdateComponents();
  }
  // Runs the same steps as Frame but without a pointer event, for checks that depend only on an
  // update or on the keys.
  void Idle() {
    Input::BeginFrame();
    EventSystem::Process();
    World::Get().UpdateComponents();
  }

  Canvas* canvas_ = nullptr;
  FixedJoystick* joystick_ = nullptr;
  RectTransform* ring_ = nullptr;
  RectTransform* knob_ = nullptr;
};

TEST_F(Joystick, FreePressShowsTheRingThereAndDragGivesTheDirection) {
  // The ring is active as built; it takes one update without a press for the joystick to hide it.
  Idle();
  EXPECT_FALSE(ring_->GetGameObject().ActiveSelf()) << "hidden while nothing is pressed";
  Frame(PointerEvent::Type::Down, {300, 500});
  EXPECT_TRUE(joystick_->IsHeld());
  EXPECT_TRUE(ring_->GetGameObject().ActiveSelf());
  EXPECT_NEAR(ring_->WorldRect().Center().x, 300, 0.01f);
  EXPECT_NEAR(ring_->WorldRect().Center().y, 500, 0.01f);
  // The press point becomes the centre, so the offset is zero until the pointer moves.
  EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));

  Frame(PointerEvent::Type::Move, {360, 580});  // (60, 80): length 0.6 of the radius
  // The offset (60, 80) over the radius of 100 gives (0.6, 0.8). Its length is exactly 1, so
  // clamping leaves it unchanged and the knob sits right under the pointer.
  EXPECT_NEAR(joystick_->Horizontal(), 0.6f, 1e-4f);
  EXPECT_NEAR(joystick_->Vertical(), 0.8f, 1e-4f);
  EXPECT_NEAR(knob_->WorldRect().Center().x, 360, 0.01f);

  Frame(PointerEvent::Type::Move, {300, 100});  // far below: clamped to length 1
  // The offset is 100 - 500 = -400, which is -4 radii and is clamped to -1. The knob therefore
  // stops 100 units below the centre, at y = 400.
  EXPECT_NEAR(joystick_->Vertical(), -1.f, 1e-4f);
  EXPECT_NEAR(knob_->WorldRect().Center().y, 400, 0.01f) << "the knob stops at the radius";

  Frame(PointerEvent::Type::Up, {300, 100});
  EXPECT_FALSE(joystick_->IsHeld());
  EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
  EXPECT_FALSE(ring_->GetGameObject().ActiveSelf());
}

TEST_F(Joystick, DeadZoneZeroesSmallOffsets) {
  Frame(PointerEvent::Type::Down, {500, 500});
  // 9 / 100 = 0.09 is below the dead zone of 0.1, so the direction is exactly zero.
  Frame(PointerEvent::Type::Move, {509, 500});
  EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
  Frame(PointerEvent::Type::Move, {511, 500});
  // 11 / 100 stays 0.11. Rescaling the range beyond the dead zone would give about 0.011 instead.
  EXPECT_NEAR(joystick_->Horizontal(), 0.11f, 1e-4f) << "past the dead zone the offset is not remapped";
}

TEST_F(Joystick, PressOnAButtonIsNotTheJoysticks) {
  // This point lies on the button in the upper-left corner, which takes the press, so it is never
  // free.
  Frame(PointerEvent::Type::Down, {100, 1820});
  EXPECT_FALSE(joystick_->IsHeld());
  Frame(PointerEvent::Type::Move, {400, 1500});
  EXPECT_FALSE(joystick_->IsHeld()) << "dragging off the button does not hand the press over";
  EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
}

TEST_F(Joystick, FollowsOnlyThePointerThatStartedIt) {
  Frame(PointerEvent::Type::Down, {500, 500}, 1);
  // The second press also lands on empty canvas, but the joystick is already held by pointer 1 and
  // must not switch or recentre.
  Frame(PointerEvent::Type::Down, {900, 900}, 2);
  Frame(PointerEvent::Type::Move, {900, 100}, 2);
  EXPECT_EQ(joystick_->Direction(), Vector2(0, 0));
  Frame(PointerEvent::Type::Move, {400, 500}, 1);
  // Pointer 1 went from x = 500 to 400, a full radius to the left, measured from its own press
  // point.
  EXPECT_NEAR(joystick_->Horizontal(), -1.f, 1e-4f);
  Frame(PointerEvent::Type::Up, {900, 100}, 2);
  // Lifting the other pointer does not end the hold.
  EXPECT_TRUE(joystick_->IsHeld());
}

TEST_F(Joystick, KeyboardGivesTheDirectionWhileNothingIsHeld) {
  Input::SetKey(Key::Up, true);
  Input::SetKey(Key::Right, true);
  Idle();
  // Up and right together give (1, 1), scaled to length 1: 1 / sqrt(2) is about 0.7071 on each
  // axis, so diagonals are no faster than straight directions.
  EXPECT_NEAR(joystick_->Horizontal(), 0.70710678f, 1e-5f);
  EXPECT_NEAR(joystick_->Vertical(), 0.70710678f, 1e-5f);
  Frame(PointerEvent::Type::Down, {500, 500});
  // Both keys are still down here, so the zero comes from the undragged press and not from missing
  // keyboard input.
  EXPECT_EQ(joystick_->Direction(), Vector2(0, 0)) << "a held press overrides the keys";
  Frame(PointerEvent::Type::Up, {500, 500});
  Input::SetKey(Key::Up, false);
  Idle();
  // The right key was never released, so lifting the pointer and the up key leaves a pure
  // rightward direction.
  EXPECT_EQ(joystick_->Direction(), Vector2(1, 0));
}

}  // namespace
}  // namespace af
