#pragma once
// The GLES side of render textures: a framebuffer with a colour texture and a depth buffer per live
// target, made on first use and freed when the target is released or no camera holds it any more.
// Lives inside the GLES renderer and needs its context.
#include <memory>
#include <unordered_map>

#include "platform/render/Bitmap.h"
#include "platform/render/Lighting.h"

namespace af {

class MeshDrawer;
class RenderTexture;

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets() = default;
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // Draws every active camera that has a target into its target (not counted in the frame's draw
  // statistics, which are the screen's); the screen's framebuffer is bound again afterwards.
  void DrawAll(MeshDrawer& drawer, const Lighting& lighting);
  // The colour texture of the target with this id, 0 when it has none (not drawn yet, or released).
  unsigned ColorTexture(int id) const;
  // Reads the target's picture back, top row first; false when it has none.
  bool Read(const RenderTexture& target, Bitmap& out);
  // Frees every GL object; the context must still be current.
  void Release();

 private:
  struct Gpu {
    std::weak_ptr<RenderTexture> owner;
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  Gpu* Ensure(const std::shared_ptr<RenderTexture>& target);
  static void Free(Gpu& gpu);

  std::unordered_map<int, Gpu> targets_;
};

}  // namespace af
