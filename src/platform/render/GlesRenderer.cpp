#include "platform/render/GlesRenderer.h"
#include "platform/render/WindowFit.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>
#include <mutex>

#include "platform/core/SdlInitLock.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderView.h"

namespace af {

GlesRenderer::GlesRenderer() = default;
GlesRenderer::~GlesRenderer() {
  Shutdown();
}

std::string GlesRenderer::Init(const RendererConfig& config) {
  // GLES contexts through EGL, so that the GLES entry points we link resolve on every driver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  {
    std::lock_guard lock(SdlInitLock());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("cannot start video: ") + SDL_GetError();
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.Hidden) flags |= SDL_WINDOW_HIDDEN;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = config.Width, height = config.Height;
  SDL_Rect usable{};
  if (config.FitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const WindowPlacement fit = FitWindow(width, height, usable.x, usable.y, usable.w, usable.h);
    x = fit.X;
    y = fit.Y;
    width = fit.Width;
    height = fit.Height;
  }
  window_ = SDL_CreateWindow(config.Title.c_str(), x, y, width, height, flags);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(config.VSync ? 1 : 0);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  Screen::SetCurrentSize({w, h});
  drawer_ = std::make_unique<MeshDrawer>();
  shadows_ = std::make_unique<BlobShadowDrawer>();
  particles_ = std::make_unique<ParticleDrawer>();
  ui_ = std::make_unique<UiDrawer>();
  targets_ = std::make_unique<RenderTargets>();
  ui_->SetRenderTargets(targets_.get());
  return {};
}

bool GlesRenderer::WindowSize(int& width, int& height) const {
  if (!window_) return false;
  SDL_GetWindowSize(window_, &width, &height);
  return width > 0 && height > 0;
}

void GlesRenderer::Shutdown() {
  // GL objects go while their context is still current.
  if (drawer_ && context_) {
    SDL_GL_MakeCurrent(window_, context_);
    drawer_->Release();
    shadows_->Release();
    particles_->Release();
    if (ui_) ui_->Release();
    if (targets_) targets_->Release();
  }
  drawer_.reset();
  shadows_.reset();
  particles_.reset();
  ui_.reset();
  targets_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void GlesRenderer::RenderFrame() {
  if (!window_) return;
  int w = 0, h = 0;
  // The previews first, each into its own picture, so the screen's canvases can show them.
  if (targets_ && drawer_) targets_->DrawAll(*drawer_, lighting_);
  SDL_GL_GetDrawableSize(window_, &w, &h);
  Screen::SetCurrentSize({w, h});
  glViewport(0, 0, w, h);
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats_ = {};
  if (Camera* camera = Camera::Main(); camera && drawer_ && w > 0 && h > 0) {
    const RenderView view =
        RenderView::From(*camera, static_cast<float>(w) / static_cast<float>(h), lighting_);
    drawer_->Collect(view, stats_);
    drawer_->DrawOpaque(view, stats_);
    // Shadows darken the opaque ground and lie under everything see-through.
    shadows_->Draw(view, stats_);
    // Transparent meshes and particle systems are one list, farthest first; at equal depth the
    // meshes go first so that effects show over the glass they sit in.
    particles_->Collect(view);
    const int meshes = drawer_->TransparentBatchCount();
    const int systems = particles_->BatchCount();
    int m = 0, p = 0;
    while (m < meshes || p < systems) {
      const bool meshNext =
          p >= systems || (m < meshes && drawer_->TransparentBatchDepth(m) >= particles_->BatchDepth(p));
      if (meshNext)
        drawer_->DrawTransparentBatch(view, m++, stats_);
      else
        particles_->DrawBatch(view, p++, stats_);
    }
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
  // The canvases go over the 3-D picture.
  if (ui_ && w > 0 && h > 0) ui_->Draw(w, h);
}

void GlesRenderer::Present() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // A frame ends when its picture is finished. A swap to a display already waits for it, but an
  // offscreen swap returns while the rasteriser is still at work, which would leave that work out
  // of the frame's time and let it run into the next frame's; both windows cost the same this way.
  glFinish();
}

bool GlesRenderer::ReadRenderTexture(const RenderTexture& target, Bitmap& out) {
  return window_ && targets_ && targets_->Read(target, out);
}

bool GlesRenderer::ReadFrame(Bitmap& out) {
  if (!window_) return false;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  out.Width = w;
  out.Height = h;
  out.Pixels.resize(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels.data());
  // GL's rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = &out.Pixels[y * row];
    uint8_t* b = &out.Pixels[(h - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return glGetError() == GL_NO_ERROR;
}

}  // namespace af
