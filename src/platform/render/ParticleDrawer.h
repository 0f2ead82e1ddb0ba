#pragma once
// The GLES side of ParticleSystems: each visible system is one see-through batch, drawn as instanced
// camera-facing quads or small lit cubes with its particles sorted far to near. The renderer
// interleaves the batches with the other transparent ones by depth. Lives inside the GLES renderer.
#include <vector>

#include "platform/render/DrawStats.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShaderProgram.h"

namespace af {

class ParticleSystem;

class ParticleDrawer {
 public:
  ParticleDrawer() = default;
  ParticleDrawer(const ParticleDrawer&) = delete;
  ParticleDrawer& operator=(const ParticleDrawer&) = delete;

  // Gathers the frame's systems with living particles inside the view.
  void Collect(const RenderView& view);
  int BatchCount() const { return static_cast<int>(batches_.size()); }
  float BatchDepth(int batch) const { return batches_[static_cast<size_t>(batch)].depth; }
  void DrawBatch(const RenderView& view, int batch, DrawStats& stats);
  void Release();

 private:
  struct Batch {
    const ParticleSystem* system;
    float depth;
  };
  struct Sorted {
    float depth;
    int index;
  };
  bool Ensure();

  ShaderProgram program_;
  bool tried_ = false;
  unsigned quadVao_ = 0, cubeVao_ = 0, quadVbo_ = 0, cubeVbo_ = 0, instanceVbo_ = 0;
  int cubeVertices_ = 0;
  std::vector<Batch> batches_;
  std::vector<Sorted> order_;
  std::vector<float> instances_;
};

}  // namespace af
