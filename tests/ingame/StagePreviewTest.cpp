// The game scene before the stage session: built from the packaged prefabs, the leader walks where
// a drag on the screen points, and a press on a button does not move it.
#include <gtest/gtest.h>

#include "app/Components.h"
#include "ingame/session/StagePreview.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace af {
namespace {

// Fixture that plays the scene through the main loop with pushed input. The engine state is shared
// by the whole process, so each test starts from a full reset and a newly built preview, and
// TearDown clears the hooks and the world again for whatever test runs next.
class StagePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    SceneManager::Reset();
    RoutineScheduler::Default().Reset();
    TweenManager::Default().Reset();
    MainLoop::Get().Reset();
    // Cleared before the two hooks below are added, so that a frame runs each of them once.
    MainLoop::Get().ClearHooks();
    Time::Reset();
    // The tests check distances after a set number of frames, so the step must not follow the wall
    // clock.
    Time::SetFixedStepMode(true);
    Screen::Reset();
    Input::Reset();
    EventSystem::Reset();
    Resources::Clear();
    RegisterAllComponents();
    MainLoop::Get().AddHook(MainLoop::Phase::Input, [] { UiFrame(); });
    // Tests push input between frames, so the input frame turns over at the Render phase, once the
    // UI hook has had its events.
    MainLoop::Get().AddHook(MainLoop::Phase::Render, [] { Input::BeginFrame(); });
    preview_ = StagePreview::Build();
    Frames(2);
  }
  void TearDown() override {
    MainLoop::Get().ClearHooks();
    World::Get().Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }
  // Only hands the event over; nothing reacts until Frames runs the loop.
  void Pointer(PointerEvent::Type type, Vector2 at) { Input::PushPointer({type, 0, at}); }
  Vector3 LeaderAt() { return preview_->Leader()->GetTransform().Position(); }

  StagePreview* preview_ = nullptr;
};

TEST_F(StagePreviewTest, BuildsTheSceneFromPrefabsAndWalksWhereTheDragPoints) {
  ASSERT_NE(preview_->Leader(), nullptr);
  EXPECT_EQ(preview_->Leader()->Tag(), "Player") << "the leader comes from its prefab";
  const Vector3 start = LeaderAt();

  // Press low on the screen and drag up: the joystick points forward, the leader walks +z.
  Pointer(PointerEvent::Type::Down, {270, 800});
  Frames(1);
  // Screen y grows downward: from 800 to 650 is a drag of 150 upward. With x kept at 270, the walk
  // must stay on the z axis.
  Pointer(PointerEvent::Type::Move, {270, 650});
  Frames(30);
  EXPECT_TRUE(preview_->Joystick()->IsHeld());
  EXPECT_GT(preview_->Joystick()->Vertical(), 0.9f);
  EXPECT_GT(LeaderAt().z, start.z + 3.f);
  EXPECT_NEAR(LeaderAt().x, start.x, 0.01f);

  Pointer(PointerEvent::Type::Up, {270, 650});
  Frames(1);
  // Read after the frame that handles the release, so a last step taken in that frame does not
  // count as drift.
  const Vector3 stopped = LeaderAt();
  Frames(10);
  EXPECT_FALSE(preview_->Joystick()->IsHeld());
  EXPECT_EQ(LeaderAt(), stopped) << "letting go stops the leader";
}

TEST_F(StagePreviewTest, APressOnAButtonDoesNotSteer) {
  auto* canvasObj = GameObject::Create("HudCanvas");
  canvasObj->AddComponent<Canvas>()->SortOrder = 50;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  auto* buttonObj = GameObject::Create("Button", &canvasObj->GetTransform());
  // Half of 600 is 300, so the release at y 400, 80 above the centre, is still on the button and
  // counts as a click.
  buttonObj->AddComponent<RectTransform>()->SizeDelta = {600, 600};  // centre of the screen
  buttonObj->AddComponent<Image>();
  int clicks = 0;
  auto sub = buttonObj->AddComponent<Button>()->OnClick().Subscribe([&] { ++clicks; });
  // Gives the new canvas and button a frame in the scene before the press arrives.
  Frames(1);
  const Vector3 start = LeaderAt();
  Pointer(PointerEvent::Type::Down, {270, 480});
  Frames(1);
  Pointer(PointerEvent::Type::Move, {270, 400});
  Frames(10);
  Pointer(PointerEvent::Type::Up, {270, 400});
  Frames(1);
  EXPECT_FALSE(preview_->Joystick()->IsHeld());
  EXPECT_EQ(LeaderAt(), start);
  EXPECT_EQ(clicks, 1);
}

TEST_F(StagePreviewTest, TheArrowKeysSteerToo) {
  const Vector3 start = LeaderAt();
  Input::SetKey(Key::Right, true);
  Frames(20);
  // No frame runs after this, so the position checked below is the one reached with the key still
  // held.
  Input::SetKey(Key::Right, false);
  EXPECT_GT(LeaderAt().x, start.x + 2.f);
  EXPECT_NEAR(LeaderAt().z, start.z, 0.01f);
}

}  // namespace
}  // namespace af
