#pragma once
// The OpenGL ES 3.0 renderer in an SDL2 window (desktop Mesa and phones alike). A frame draws the
// opaque meshes, then the blob shadows, then every see-through batch (transparent meshes and
// particle systems) from back to front, then the canvases. Below the full quality level the 3-D
// passes draw into a smaller picture that is stretched over the window before the canvases.
#include <memory>

#include "platform/render/BlobShadowDrawer.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/ParticleDrawer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawer.h"

struct SDL_Window;

namespace af {

class Camera;

class GlesRenderer final : public IRenderer {
 public:
  GlesRenderer();
  ~GlesRenderer() override;
  std::string Init(const RendererConfig& config) override;
  void Shutdown() override;
  bool WindowSize(int& width, int& height) const override;
  void SetClearColor(const Color& c) override { clear_ = c; }
  void RenderFrame() override;
  void Present() override;
  bool ReadFrame(Bitmap& out) override;
  bool ReadRenderTexture(const RenderTexture& target, Bitmap& out) override;
  bool IsHeadless() const override { return false; }
  SDL_Window* Window() const { return window_; }
  void SetLighting(const Lighting& lighting) override { lighting_ = lighting; }
  // What the last RenderFrame drew: one call per opaque (mesh, material) group, per transparent
  // batch, per particle system, and one for all shadows.
  const DrawStats& LastFrameStats() const { return stats_; }
  void AddFrameCost(double ms) override;
  const RenderQuality& Quality() const { return quality_; }
  RenderQuality& Quality() { return quality_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Color clear_{0.55f, 0.80f, 0.93f, 1.f};
  Lighting lighting_;
  std::unique_ptr<MeshDrawer> drawer_;
  std::unique_ptr<BlobShadowDrawer> shadows_;
  std::unique_ptr<ParticleDrawer> particles_;
  std::unique_ptr<UiDrawer> ui_;
  std::unique_ptr<RenderTargets> targets_;
  DrawStats stats_;
  RenderQuality quality_;
  // The smaller picture of a lowered quality level: colour and depth, sized for the window.
  struct ScenePicture {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  ScenePicture scenePicture_;

  void DrawScene(const Camera& camera, float aspect);
  // Binds the smaller picture (made or resized for the window first); false when it cannot be made.
  bool BindScenePicture(int windowWidth, int windowHeight);
  void FreeScenePicture();
};

}  // namespace af
