#pragma once
// Draws the screen canvases over the 3-D picture: the GL side of the canvas UI. Each frame it has
// the canvas side build a draw list and streams it out, a draw call per batch, or per run of quads
// of one kind within a batch (each shape and texture reading has its own shader).
// The list is built before the 3-D picture is drawn, so that a frame whose canvases cover the
// whole screen with an opaque layer (an advert card) draws neither the picture nor anything else
// under that layer.
#include <memory>

namespace af {

class RenderTargets;
class ShaderProgram;
struct UiDrawList;

class UiDrawer {
 public:
  UiDrawer();
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;
  // Has the canvas side list every active canvas for a screen of `width` x `height` pixels.
  void Build(int width, int height);
  // Whether the built list lays an opaque layer over the whole screen, hiding all drawn before.
  bool CoversScreen() const { return cover_ >= 0; }
  // Draws the built list into the current framebuffer, from its last screen-covering layer on.
  void Draw();
  // Where raw images find the pictures of render textures (none: they show white).
  void SetRenderTargets(const RenderTargets* targets) { targets_ = targets; }
  // Frees the GL objects; called while the context is still current.
  void Release();

  // The last quad of `list` that paints the whole screen opaque, or -1.
  static int LastCoveringQuad(const UiDrawList& list);

  // What the last Draw sent: quads and draw calls.
  int LastQuadCount() const { return lastQuads_; }
  int LastDrawCalls() const { return lastCalls_; }

 private:
  struct Gl;
  bool Prepare();
  unsigned TextureFor(int key);
  // The program for quads of `mode` (shape + 4 * texel kind), built on first use; null if it fails.
  const ShaderProgram* ProgramFor(int mode);

  std::unique_ptr<Gl> gl_;
  std::unique_ptr<UiDrawList> list_;
  int cover_ = -1;  // the built list's last screen-covering quad
  int lastQuads_ = 0;
  int lastCalls_ = 0;
  const RenderTargets* targets_ = nullptr;
};

}  // namespace af
