#pragma once
// The measured loop of the drawn-frame benchmarks: a few frames to warm up (meshes uploaded,
// programs built), then one frame per iteration, each waited for to its finished picture so the
// rasteriser's work is counted.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "platform/core/MainLoop.h"
#include "platform/render/GlesRenderer.h"

namespace af::bench {

inline void RunDrawnFrames(benchmark::State& state, GlesRenderer& renderer, int warmUp = 3) {
  const auto frame = [&renderer] {
    MainLoop::Get().RunFrame();
    renderer.RenderFrame();
    glFinish();
  };
  for (int i = 0; i < warmUp; ++i) frame();
  for (auto _ : state) frame();
}

}  // namespace af::bench
