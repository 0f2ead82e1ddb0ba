#pragma once
// An off-screen picture: a camera whose TargetTexture is set draws into it instead of the screen, and
// a raw image shows it on a canvas (the 3-D previews of popups). It holds no GL objects itself; the
// GLES renderer makes them on the first frame that draws into it and frees them once the target is
// released or gone, so a target can be made and dropped by game code with any renderer.
#include <memory>

namespace af {

class RenderTexture {
 public:
  // `depthBits` 0 (no depth buffer), 16 or 24.
  RenderTexture(int width, int height, int depthBits);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int DepthBits() const { return depthBits_; }
  // Unique for the run, never 0; the canvas names the picture by it.
  int Id() const { return id_; }
  // Lets go of the GPU side; a released target draws and shows nothing.
  void Release() { released_ = true; }
  bool IsReleased() const { return released_; }
  // Frames drawn into it so far (the renderer counts them).
  int DrawnFrames() const { return drawnFrames_; }
  void CountDrawnFrame() { ++drawnFrames_; }

 private:
  int width_, height_, depthBits_;
  int id_;
  bool released_ = false;
  int drawnFrames_ = 0;
};

}  // namespace af
