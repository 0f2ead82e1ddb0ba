// The animation controller on a stepped 30 fps clock: which state plays from enable, how normalised
// time runs (the popups wait on it reaching 1), restarts, loops, scrubbing and layer weights.
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClips.h"
#include "platform/core/CoreTestSupport.h"

namespace af {
namespace {

class AnimatorTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    object_ = World::Get().CreateGameObject("Popup");
    animator_ = object_->AddComponent<Animator>();
  }
  // A state whose clip writes down every time it was posed at.
  Animator::State Recording(std::string name, float length, bool loop = false, int layer = 0) {
    auto* seen = &seen_[name];
    return Animator::State{std::move(name), length, loop, [seen](float t) { seen->push_back(t); }, layer};
  }
  // Frames until the layer's normalised time reaches 1, as the popups' play routine waits.
  int FramesToEnd(int layer = 0, int limit = 200) {
    int frames = 0;
    while (animator_->NormalizedTime(layer) < 1.f && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  GameObject* object_ = nullptr;
  Animator* animator_ = nullptr;
  std::map<std::string, std::vector<float>> seen_;
};

TEST_F(AnimatorTest, DefaultStatePlaysFromEnableAndEndsAfterItsLength) {
  // The states arrive after the component was enabled, as a prefab factory adds them.
  animator_->AddState(Recording("Show", 0.5f));
  animator_->AddState(Recording("Hide", 0.3f));
  EXPECT_EQ(animator_->CurrentStateName(), "Show");
  EXPECT_EQ(animator_->NormalizedTime(), 0.f);
  // Posed at its start at once, so the first frame drawn shows the opening pose.
  ASSERT_EQ(seen_["Show"].size(), 1u);
  EXPECT_EQ(seen_["Show"][0], 0.f);

  EXPECT_EQ(FramesToEnd(), 15);  // 0.5 s at 30 fps
  EXPECT_FLOAT_EQ(seen_["Show"].back(), 1.f);
  // An ended state keeps counting past 1 and holds its last pose.
  Frames(3);
  EXPECT_GT(animator_->NormalizedTime(), 1.1f);
  EXPECT_FLOAT_EQ(seen_["Show"].back(), 1.f);
  EXPECT_TRUE(seen_["Hide"].empty());
}

TEST_F(AnimatorTest, SetDefaultStateBeforeAnythingPlayedTakesTheOpeningsPlace) {
  animator_->AddState(Recording("Idle", 1.f, true));
  animator_->AddState(Recording("Show", 0.2f));
  animator_->SetDefaultState("Show");
  EXPECT_EQ(animator_->CurrentStateName(), "Show");
  // Re-enabled later, the controller starts over in its default state.
  animator_->Play("Idle");
  Frames(2);
  animator_->SetEnabled(false);
  animator_->SetEnabled(true);
  EXPECT_EQ(animator_->CurrentStateName(), "Show");
  EXPECT_EQ(animator_->NormalizedTime(), 0.f);
}

TEST_F(AnimatorTest, PlayRestartsAndEveryStartChangesTheSerial) {
  animator_->AddState(Recording("Show", 0.5f));
  animator_->AddState(Recording("Hide", 0.5f));
  Frames(6);
  const int serial = animator_->StateSerial();
  animator_->Play("Show");
  EXPECT_EQ(animator_->NormalizedTime(), 0.f);
  EXPECT_NE(animator_->StateSerial(), serial);
  const int again = animator_->StateSerial();
  animator_->Play("Hide");
  EXPECT_EQ(animator_->CurrentStateName(), "Hide");
  EXPECT_NE(animator_->StateSerial(), again);
  EXPECT_EQ(FramesToEnd(), 15);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
  animator_->AddState(Recording("Show", 0.5f));
  Frames(3);
  const float before = animator_->NormalizedTime();
  const int serial = animator_->StateSerial();
  animator_->Play("Missing");
  animator_->Play("Show", 4);
  EXPECT_EQ(animator_->CurrentStateName(), "Show");
  EXPECT_EQ(animator_->NormalizedTime(), before);
  EXPECT_EQ(animator_->StateSerial(), serial);
  EXPECT_TRUE(Logged("Missing"));
  EXPECT_FALSE(animator_->HasState("Show", 4));
  EXPECT_TRUE(animator_->HasState("Show"));
}

TEST_F(AnimatorTest, LoopingStateCountsItsFirstCycleEndAndWrapsItsClip) {
  animator_->AddState(Recording("Idle", 0.4f, true));
  EXPECT_EQ(FramesToEnd(), 12);
  Frames(6);
  EXPECT_NEAR(animator_->NormalizedTime(), 1.5f, 1e-3f);
  // The clip sees the position inside the cycle, not the count of cycles.
  EXPECT_NEAR(seen_["Idle"].back(), 0.5f, 1e-3f);
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, StateWithoutLengthHasEndedAtOnce) {
  animator_->AddState(Recording("Instant", 0.f));
  EXPECT_GE(animator_->NormalizedTime(), 1.f);
  EXPECT_EQ(seen_["Instant"].back(), 1.f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroSpeedScrubs) {
  animator_->AddState(Recording("Show", 1.f));
  animator_->AddState(Recording("scroll", 1.f));
  animator_->Speed = 2.f;
  EXPECT_EQ(FramesToEnd(), 15);
  animator_->Speed = 0.f;
  animator_->Play("scroll", 0, 0.25f);
  Frames(5);
  EXPECT_FLOAT_EQ(animator_->NormalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(seen_["scroll"].back(), 0.25f);
}

TEST_F(AnimatorTest, DisabledControllerStandsStill) {
  animator_->AddState(Recording("Show", 1.f));
  Frames(3);
  animator_->SetEnabled(false);
  const size_t poses = seen_["Show"].size();
  Frames(5);
  EXPECT_EQ(seen_["Show"].size(), poses);
}

struct WeightCase {
  float weight;
  float expectedX;
};

class AnimatorLayerWeight : public AnimatorTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(AnimatorLayerWeight, UpperLayerBlendsItsPoseOverTheBaseByItsWeight) {
  Transform& t = object_->GetTransform();
  animator_->AddState({"run", 1.f, true, [&t](float) { t.SetLocalPosition(Vector3(0.f, 1.f, 0.f)); }, 0});
  animator_->AddState({"crush", 1.f, true, [&t](float) { t.SetLocalPosition(Vector3(2.f, 1.f, 0.f)); }, 1});
  animator_->SetLayerWeight(1, GetParam().weight);
  Frames(2);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, GetParam().expectedX);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 1.f);
  EXPECT_EQ(animator_->CurrentStateName(1), "crush");
  // Both layers keep time whatever their weight.
  EXPECT_GT(animator_->NormalizedTime(1), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Weights, AnimatorLayerWeight,
                         ::testing::Values(WeightCase{0.f, 0.f}, WeightCase{0.5f, 1.f},
                                           WeightCase{1.f, 2.f}));

TEST_F(AnimatorTest, BuiltInClipsPoseFromTheRestingPoseWithoutDrift) {
  Transform& t = object_->GetTransform();
  t.SetLocalPosition(Vector3(1.f, 2.f, 3.f));
  auto rest = std::make_shared<RestPose>();
  animator_->AddState({"walk", 0.5f, true, AnimationClips::Bob(object_, rest, 0.2f, 2), 0});
  animator_->AddState({"idle", 1.f, true, AnimationClips::Bob(object_, rest, 0.05f, 1, true), 0});
  animator_->AddState({"Show", 0.3f, false, AnimationClips::Scale(object_, Vector3(0.f), Vector3(1.f)), 0});
  // Switching clips mid-hop many times never moves the rest position.
  for (int i = 0; i < 10; ++i) {
    animator_->Play(i % 2 ? "walk" : "idle");
    Frames(4);
  }
  animator_->Play("walk", 0, 0.f);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 2.f);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.f);
  Frames(1);
  EXPECT_GT(t.LocalPosition().y, 2.f);
  animator_->Play("Show");
  EXPECT_FLOAT_EQ(t.LocalScale().x, 0.f);
  FramesToEnd();
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
}

}  // namespace
}  // namespace af
