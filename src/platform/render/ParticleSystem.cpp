/*
 * Simulates particles on the CPU and exposes them for drawing. Each Simulate step first ages,
 * moves and removes the living, then advances the cycle clock and emits what fell due, so a
 * newborn keeps age zero until the next step. Play only resets the clock and marks the cycle as
 * fresh, which lets bursts at time zero fire in the following step. Colour and size over life are
 * not stored; ColorOf and SizeOf compute them from age on request.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace af {

namespace {

constexpr float kPi = 3.14159265358979f;

float Draw(Random& random, const FloatRange& range) {
  return range.Min == range.Max ? range.Min : random.Range(range.Min, range.Max);
}

// A unit direction at most `coneDegrees` from `axis`, uniform over the cap of the sphere.
Vector3 InCone(Random& random, const Vector3& axis, float coneDegrees) {
  const Vector3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vector3(0, 1, 0);
  const float cone = glm::radians(std::clamp(coneDegrees, 0.f, 180.f));
  // Equal steps of the cosine cover equal areas of a sphere, so drawing it evenly avoids crowding
  // near the axis. A 60 degree cone draws between 1 and 0.5, and 180 degrees between 1 and -1.
  const float cosTheta = 1.f - random.Value() * (1.f - std::cos(cone));
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = random.Range(0.f, 2.f * kPi);
  // A helper parallel to the axis would give a zero cross product that cannot be normalized, so a
  // nearly vertical axis uses x instead.
  const Vector3 helper = std::abs(a.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  const Vector3 u = glm::normalize(glm::cross(helper, a));
  const Vector3 v = glm::cross(a, u);
  return cosTheta * a + sinTheta * (std::cos(phi) * u + std::sin(phi) * v);
}

// Keys must be in rising Time order, because the first key at or past t ends the search. Before
// the first and after the last key the end values hold. Keys of 1 at time 0 and 0.2 at time 1 give
// 0.6 at 0.5.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Lerp lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().Time) return keys.front().Value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].Time) {
      const float span = keys[i].Time - keys[i - 1].Time;
      const float f = span > 0.f ? (t - keys[i - 1].Time) / span : 1.f;
      return lerp(keys[i - 1].Value, keys[i].Value, f);
    }
  }
  return keys.back().Value;
}

}  // namespace

void ParticleSystem::OnEnable() {
  if (Settings.PlayOnEnable) Play();
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
  playing_ = true;
  fresh_ = true;
  cycleTime_ = 0.f;
  rateCarry_ = 0.f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  fresh_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(Settings.MaxParticles, 0)) return;
  Random& random = Random::Default();
  Particle p;
  const Vector3 offset =
      Settings.EmitRadius > 0.f ? random.InsideUnitSphere() * Settings.EmitRadius : Vector3(0.f);
  const Vector3 direction = InCone(random, Settings.Direction, Settings.ConeAngle);
  const float speed = Draw(random, Settings.StartSpeed);
  if (Settings.Space == SimulationSpace::World) {
    const Transform& t = GetTransform();
    p.Position = t.TransformPoint(offset);
    p.Velocity = t.TransformDirection(direction) * speed;
  } else {
    p.Position = offset;
    p.Velocity = direction * speed;
  }
  // The floor keeps ColorOf and SizeOf from dividing by zero.
  p.Lifetime = std::max(Draw(random, Settings.StartLifetime), 1e-3f);
  p.Size = Draw(random, Settings.StartSize);
  p.Spin = glm::radians(Draw(random, Settings.StartSpin));
  p.Angle = random.Range(0.f, 2.f * kPi);
  p.SpinAxis = random.OnUnitSphere();
  p.Rotation = glm::angleAxis(p.Angle, p.SpinAxis);
  Color c = Settings.StartColor;
  if (!Settings.Palette.empty()) {
    const Color& pick = random.Choose(Settings.Palette);
    c = Color(c.r * pick.r, c.g * pick.g, c.b * pick.b, c.a * pick.a);
  }
  p.StartColor = c;
  particles_.push_back(p);
}

// The interval excludes its start and includes its end, so a burst on the border between two steps
// fires once. includeStart adds the start itself, for bursts at time 0 of a new cycle.
void ParticleSystem::EmitDue(float from, float to, bool includeStart) {
  for (const ParticleBurst& burst : Settings.Bursts) {
    const bool due =
        includeStart ? (burst.Time >= from && burst.Time <= to) : (burst.Time > from && burst.Time <= to);
    if (due) Emit(burst.Count);
  }
  if (Settings.RateOverTime > 0.f) {
    // At 10 per second, steps of 0.016 s add 0.16 each; the seventh reaches 1.12, emits one and
    // carries 0.12. Without the carry such short steps would never emit.
    rateCarry_ += (to - from) * Settings.RateOverTime;
    const int whole = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
}

void ParticleSystem::Simulate(float dt) {
  dt = std::max(dt, 0.f);
  // Age and move the living first, so particles born in this step start where they were emitted.
  // Gravity pulls down in the world; a local system feels it turned into its own axes.
  const Vector3 gravity = Settings.Space == SimulationSpace::World
                              ? Settings.Gravity
                              : GetTransform().InverseTransformDirection(Settings.Gravity);
  // Exponential decay loses the same share of speed however the time is split into steps; a drag
  // of 1.6 leaves about 20% after one second.
  const float keep = Settings.Drag > 0.f ? std::exp(-Settings.Drag * dt) : 1.f;
  for (Particle& p : particles_) {
    p.Age += dt;
    p.Velocity = (p.Velocity + gravity * dt) * keep;
    p.Position += p.Velocity * dt;
    p.Angle += p.Spin * dt;
    if (Settings.Shape == ParticleShape::Cube)
      p.Rotation = glm::angleAxis(p.Spin * dt, p.SpinAxis) * p.Rotation;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });

  if (!playing_) return;
  const float duration = std::max(Settings.Duration, 1e-3f);
  float from = cycleTime_;
  float to = cycleTime_ + dt;
  bool includeStart = fresh_;
  fresh_ = false;
  // A long step may run through several cycles of a looping system; each emits its share.
  for (int guard = 0; guard < 64; ++guard) {
    // For a looping system with duration 1, clock 0.75 and a step of 2.5, the end starts at 3.25:
    // it emits for 0.75 to 1, two full cycles, then 0 to 0.25, where the clock rests.
    if (to < duration) {
      EmitDue(from, to, includeStart);
      cycleTime_ = to;
      return;
    }
    EmitDue(from, duration, includeStart);
    if (!Settings.Looping) {
      cycleTime_ = duration;
      playing_ = false;
      return;
    }
    to -= duration;
    from = 0.f;
    includeStart = true;
  }
  // After 64 cycles in one step the remaining time is dropped, which bounds the work when a tiny
  // duration meets a long step.
  cycleTime_ = 0.f;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.Age / p.Lifetime, 0.f, 1.f);
  const Color m = Sample(Settings.ColorOverLifetime, t, Color(1, 1, 1, 1), Color::Lerp);
  return Color(p.StartColor.r * m.r, p.StartColor.g * m.g, p.StartColor.b * m.b, p.StartColor.a * m.a);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.Age / p.Lifetime, 0.f, 1.f);
  return p.Size *
         Sample(Settings.SizeOverLifetime, t, 1.f, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace af
