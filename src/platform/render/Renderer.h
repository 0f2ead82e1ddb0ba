#pragma once
// The renderer boundary. The game only sees this interface; the GLES renderer draws into the
// window and the null renderer keeps the same frame structure and draws nothing.
#include <string>

#include "platform/core/Types.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderQuality.h"

namespace af {

struct RendererConfig {
  std::string Title = "Antfeast";
  int Width = 540;
  int Height = 960;
  bool Hidden = false;
  bool VSync = false;
  // Shrink the window (its shape kept) when it does not fit the display, and centre it there.
  bool FitDisplay = false;
  // The 3-D picture's quality level (RenderQuality): held at 0 .. kLevels - 1, or chosen by the
  // frames' cost.
  int QualityLevel = RenderQuality::kAutomatic;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // Returns an error text, empty on success.
  virtual std::string Init(const RendererConfig& config) = 0;
  virtual void Shutdown() = 0;
  // The window's size in screen points, when there is a window.
  virtual bool WindowSize(int& width, int& height) const {
    (void)width;
    (void)height;
    return false;
  }
  virtual void SetClearColor(const Color& c) = 0;
  // The directional light and ambient of the scene's lit materials.
  virtual void SetLighting(const Lighting& lighting) { (void)lighting; }
  virtual void RenderFrame() = 0;
  virtual void Present() = 0;
  // What the frame just presented cost in milliseconds, without the frame limiter's wait; a
  // renderer whose quality follows the frames' cost takes its lead from it.
  virtual void AddFrameCost(double ms) { (void)ms; }
  // Reads back the frame drawn last (before Present); false when there is nothing to read.
  virtual bool ReadFrame(Bitmap& out) = 0;
  // Reads back what the last frame drew into a render texture; false when there is nothing to read.
  virtual bool ReadRenderTexture(const class RenderTexture& target, Bitmap& out) {
    (void)target;
    (void)out;
    return false;
  }
  virtual bool IsHeadless() const = 0;
};

class NullRenderer final : public IRenderer {
 public:
  std::string Init(const RendererConfig&) override { return {}; }
  void Shutdown() override {}
  void SetClearColor(const Color&) override {}
  void RenderFrame() override {}
  void Present() override {}
  bool ReadFrame(Bitmap&) override { return false; }
  bool IsHeadless() const override { return true; }
};

}  // namespace af
