#pragma once
// Draws the screen canvases over the 3-D picture: the GL side of the canvas UI. Each frame it has
// the canvas side build a draw list and streams it out with one shader, one draw call per batch.
#include <memory>

namespace af {

class RenderTargets;
struct UiDrawList;

class UiDrawer {
 public:
  UiDrawer();
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;
  // Draws every active canvas into the current framebuffer of `width` x `height` pixels.
  void Draw(int width, int height);
  // Where raw images find the pictures of render textures (none: they show white).
  void SetRenderTargets(const RenderTargets* targets) { targets_ = targets; }
  // Frees the GL objects; called while the context is still current.
  void Release();

  // What the last Draw sent: quads and draw calls.
  int LastQuadCount() const { return lastQuads_; }
  int LastDrawCalls() const { return lastCalls_; }

 private:
  struct Gl;
  bool Prepare();
  unsigned TextureFor(int key);

  std::unique_ptr<Gl> gl_;
  std::unique_ptr<UiDrawList> list_;
  int lastQuads_ = 0;
  int lastCalls_ = 0;
  const RenderTargets* targets_ = nullptr;
};

}  // namespace af
