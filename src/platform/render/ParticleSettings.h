#pragma once
// The look and behaviour of a particle system as plain data: the game (or a prefab file) fills
// it; the engine hard-codes no effect. The static helpers build a few typical settings as starting
// points for the effects of the game.
#include <vector>

#include "platform/core/Types.h"

namespace af {

// A random value between Min and Max, both included; equal ends give a constant.
struct FloatRange {
  float Min = 0.f;
  float Max = 0.f;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : Min(value), Max(value) {}  // NOLINT: a constant is a range
  constexpr FloatRange(float min, float max) : Min(min), Max(max) {}
};

// A point of a curve over a particle's life (Time 0 = birth, 1 = death), linear in between.
struct ColorKey {
  float Time = 0.f;
  Color Value{1.f, 1.f, 1.f, 1.f};
};
struct FloatKey {
  float Time = 0.f;
  float Value = 1.f;
};

enum class ParticleShape {
  // Camera-facing quads, round or square, turned in the screen plane by their spin.
  Billboard,
  // Small lit boxes tumbling about a random axis (confetti, coins).
  Cube,
};

enum class SimulationSpace {
  // Particles stay where they were born when the system moves.
  World,
  // Particles move with the system's object.
  Local,
};

struct ParticleBurst {
  float Time = 0.f;  // seconds into each cycle
  int Count = 10;
};

struct ParticleSettings {
  // One emission cycle, in seconds; a looping system starts a new one at its end.
  float Duration = 1.f;
  bool Looping = false;
  // Starts playing whenever the object becomes active (a pooled effect plays again on reuse).
  bool PlayOnEnable = true;
  int MaxParticles = 1000;

  FloatRange StartLifetime{1.f};
  FloatRange StartSpeed{5.f};
  FloatRange StartSize{0.2f};
  // Degrees per second: billboards turn in the screen plane, cubes about their own random axis.
  FloatRange StartSpin{0.f};
  // Multiplied with a colour drawn from Palette, when there is one. The game sets it at run time
  // (a crushed block's colour) before or in the frame the system starts emitting.
  Color StartColor{1.f, 1.f, 1.f, 1.f};
  std::vector<Color> Palette;
  // Multipliers of the start colour and size over life; empty means constant.
  std::vector<ColorKey> ColorOverLifetime;
  std::vector<FloatKey> SizeOverLifetime;

  // World units per second squared, in world space whatever the simulation space.
  Vector3 Gravity{0.f, 0.f, 0.f};
  // Fraction of speed lost per second (0 = none).
  float Drag = 0.f;

  float RateOverTime = 0.f;  // particles per second, continuously while a cycle runs
  std::vector<ParticleBurst> Bursts;

  // Emission: from a ball of EmitRadius around the object, in a cone of ConeAngle degrees around
  // Direction (in the object's space); 0 shoots straight along it, 180 in every direction.
  Vector3 Direction{0.f, 1.f, 0.f};
  float ConeAngle = 25.f;
  float EmitRadius = 0.f;

  SimulationSpace Space = SimulationSpace::World;
  ParticleShape Shape = ParticleShape::Billboard;
  // Billboards only: a soft disc rather than a square.
  bool Round = true;
  // Cubes only: the box's proportions, scaled by the particle's size (a flat slip for confetti).
  Vector3 CubeScale{1.f, 1.f, 1.f};

  // A one-off spray of `count` particles in `color`, thrown up and outward and falling back,
  // shrinking as they die: the crush of a block.
  static ParticleSettings Burst(const Color& color, int count = 24);
  // Flat slips in bright colours that fly up, tumble and drift down slowly.
  static ParticleSettings Confetti(int count = 120);
  // Gold discs that rise a little, spin and fade: coins won.
  static ParticleSettings FloatingCoin(int count = 8);
};

}  // namespace af
