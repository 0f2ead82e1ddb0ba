#pragma once
// Draws the screen canvases over the 3-D picture: the GL side of the canvas UI.
namespace af {

class UiDrawer {
 public:
  UiDrawer();
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;
  // Draws every active canvas into the current framebuffer of `width` x `height` pixels.
  void Draw(int width, int height);
  // Frees the GL objects; called while the context is still current.
  void Release();
};

}  // namespace af
