/*
 * Fills in settings for three one-off cube effects, each starting from the struct's defaults. The
 * whole count leaves in a single burst at time 0, and the particles may outlive the cycle. The
 * colour curves stay white and change only alpha, so the start colour or palette shows through.
 */
#include "platform/render/ParticleSettings.h"

namespace af {

ParticleSettings ParticleSettings::Burst(const Color& color, int count) {
  ParticleSettings s;
  s.Duration = 0.5f;
  s.StartLifetime = {0.45f, 0.8f};
  s.StartSpeed = {3.f, 6.f};
  s.StartSize = {0.12f, 0.22f};
  s.StartSpin = {-360.f, 360.f};
  s.StartColor = color;
  s.SizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}};
  s.ColorOverLifetime = {{0.f, Color(1, 1, 1, 1)}, {0.7f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
  // A cube thrown straight up at the top speed of 6 peaks after about 0.43 s, some 1.3 units up,
  // so it falls back within its life.
  s.Gravity = {0.f, -14.f, 0.f};
  s.Bursts = {{0.f, count}};
  s.ConeAngle = 55.f;
  s.EmitRadius = 0.15f;
  s.Shape = ParticleShape::Cube;
  return s;
}

ParticleSettings ParticleSettings::Confetti(int count) {
  ParticleSettings s;
  s.Duration = 3.f;
  s.StartLifetime = {2.f, 3.f};
  s.StartSpeed = {8.f, 13.f};
  s.StartSize = {0.25f, 0.4f};
  s.StartSpin = {-540.f, 540.f};
  s.Palette = {Color(1.f, 0.3f, 0.35f), Color(1.f, 0.8f, 0.15f), Color(0.3f, 0.85f, 0.4f),
               Color(0.25f, 0.6f, 1.f), Color(0.8f, 0.45f, 1.f)};
  s.ColorOverLifetime = {{0.f, Color(1, 1, 1, 1)}, {0.85f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
  s.Gravity = {0.f, -9.f, 0.f};
  // Against a gravity of 9 this drag limits the fall to about 9 / 1.6 = 5.6 units per second.
  s.Drag = 1.6f;
  s.Bursts = {{0.f, count}};
  s.ConeAngle = 35.f;
  s.EmitRadius = 0.5f;
  s.Shape = ParticleShape::Cube;
  s.CubeScale = {1.f, 0.08f, 0.6f};
  return s;
}

ParticleSettings ParticleSettings::FloatingCoin(int count) {
  ParticleSettings s;
  s.Duration = 0.6f;
  s.StartLifetime = {0.7f, 1.f};
  s.StartSpeed = {2.f, 3.5f};
  s.StartSize = {0.35f, 0.45f};
  s.StartSpin = {240.f, 420.f};
  s.StartColor = Color(1.f, 0.82f, 0.2f);
  s.ColorOverLifetime = {{0.f, Color(1, 1, 1, 1)}, {0.6f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
  s.Gravity = {0.f, -2.f, 0.f};
  s.Bursts = {{0.f, count}};
  s.ConeAngle = 20.f;
  s.EmitRadius = 0.3f;
  s.Shape = ParticleShape::Cube;
  s.CubeScale = {1.f, 1.f, 0.18f};
  return s;
}

}  // namespace af
