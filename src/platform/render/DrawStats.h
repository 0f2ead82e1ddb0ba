#pragma once
// What one rendered frame drew, for tests and benchmarks.
namespace af {

struct DrawStats {
  // Every GL draw call of the 3-D passes: mesh groups, transparent batches, shadows and particles.
  int DrawCalls = 0;
  // Mesh renderers drawn.
  int Instances = 0;
  // Renderers left out because their bounds lie outside the camera's view.
  int Culled = 0;
  int TransparentDraws = 0;
  int Shadows = 0;
  int Particles = 0;
};

}  // namespace af
