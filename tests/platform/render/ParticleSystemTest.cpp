// The particle simulation without any renderer, as headless runs have it: bursts and rates emit
// on time, particles live their lifetime under gravity, the cap holds, and the start colour the
// game sets in the frame an effect starts reaches the particles.
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSettings.h"

namespace af {
namespace {

class ParticleSystemTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Random::InitState(7);
  }
  ParticleSystem* Add(ParticleSettings settings, const Vector3& at = Vector3(0.f)) {
    GameObject* object = World::Get().CreateGameObject("Effect");
    object->GetTransform().SetPosition(at);
    return object->AddComponent<ParticleSystem>(std::move(settings));
  }
  static ParticleSettings Plain() {
    ParticleSettings s;
    s.StartLifetime = 0.5f;
    s.StartSpeed = 0.f;
    s.Bursts = {{0.f, 10}};
    return s;
  }
};

TEST_F(ParticleSystemTest, BurstComesOutInTheFirstStepAndIsGoneAfterItsLifetime) {
  ParticleSystem* ps = Add(Plain());
  // Playing from enable, but nothing emitted before the first step: a colour set now still counts.
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->SetStartColor(Color(0.f, 1.f, 0.f, 1.f));
  Frames(1);
  ASSERT_EQ(ps->ParticleCount(), 10);
  EXPECT_EQ(ps->Particles()[0].StartColor, Color(0.f, 1.f, 0.f, 1.f));
  // The cycle (1 s) outlasts the particles (0.5 s): alive while either runs.
  Frames(15);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());
  Frames(15);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ReactivatedPooledEffectPlaysAgain) {
  ParticleSystem* ps = Add(Plain());
  Frames(40);
  ASSERT_FALSE(ps->IsAlive());
  ps->GetGameObject().SetActive(false);
  ps->GetGameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndLoopingCyclesRepeatTheirBursts) {
  ParticleSettings s = Plain();
  s.Bursts = {{0.25f, 3}};
  s.RateOverTime = 20.f;
  s.Duration = 0.5f;
  s.Looping = true;
  s.StartLifetime = 100.f;
  ParticleSystem* ps = Add(s);
  ps->Simulate(1.f);  // one long step through two whole cycles
  EXPECT_EQ(ps->ParticleCount(), 20 + 2 * 3);
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 28);
  EXPECT_TRUE(ps->IsPlaying());
  ps->Stop();
  ps->Simulate(1.f);
  EXPECT_EQ(ps->ParticleCount(), 28);
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSettings s = Plain();
  s.MaxParticles = 25;
  s.Bursts = {{0.f, 100}};
  ParticleSystem* ps = Add(s);
  ps->Simulate(0.01f);
  ps->Emit(10);
  EXPECT_EQ(ps->ParticleCount(), 25);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheConeAndFallUnderGravity) {
  ParticleSettings s = Plain();
  s.StartSpeed = 10.f;
  s.ConeAngle = 0.f;
  s.Direction = Vector3(0.f, 0.f, 1.f);
  s.Gravity = Vector3(0.f, -10.f, 0.f);
  s.StartLifetime = 5.f;
  ParticleSystem* ps = Add(s, Vector3(5.f, 0.f, 0.f));
  // The object faces +x, so its forward emission goes along world +x.
  ps->GetTransform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
  ps->Simulate(0.f);
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  const ParticleSystem::Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.Position.x, 5.f + 10.f, 1e-3f);
  EXPECT_NEAR(p.Position.z, 0.f, 1e-3f);
  // Semi-implicit Euler over ten steps: 10 * 0.1 * (0.1 + ... + 1.0) * 10.
  EXPECT_NEAR(p.Position.y, -5.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesMoveWithTheObject) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSettings s = Plain();
    s.Space = space;
    ParticleSystem* ps = Add(s);
    ps->Simulate(0.f);
    ps->GetTransform().SetPosition(Vector3(3.f, 0.f, 0.f));
    ps->Simulate(0.1f);
    const Vector3 p = ps->Particles()[0].Position;
    const Vector3 world = space == SimulationSpace::Local ? ps->GetTransform().TransformPoint(p) : p;
    EXPECT_NEAR(world.x, space == SimulationSpace::Local ? 3.f : 0.f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
  ParticleSettings s = Plain();
  s.StartLifetime = 1.f;
  s.StartSize = 2.f;
  s.ColorOverLifetime = {{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
  s.SizeOverLifetime = {{0.f, 1.f}, {0.5f, 1.f}, {1.f, 0.f}};
  s.StartColor = Color(1.f, 0.5f, 0.f, 1.f);
  ParticleSystem* ps = Add(s);
  ps->Simulate(0.f);
  ps->Simulate(0.75f);
  const ParticleSystem::Particle& p = ps->Particles()[0];
  EXPECT_NEAR(ps->ColorOf(p).a, 0.25f, 1e-4f);
  EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-4f);
  EXPECT_NEAR(ps->SizeOf(p), 1.f, 1e-4f);
}

TEST_F(ParticleSystemTest, PresetsAreAliveAndDieOut) {
  for (const ParticleSettings& s : {ParticleSettings::Burst(Color(1, 0, 0, 1)), ParticleSettings::Confetti(),
                                    ParticleSettings::FloatingCoin()}) {
    ParticleSystem* ps = Add(s);
    Frames(1);
    EXPECT_GT(ps->ParticleCount(), 0);
    Frames(200);
    EXPECT_FALSE(ps->IsAlive());
  }
}

}  // namespace
}  // namespace af
