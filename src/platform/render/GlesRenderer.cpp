#include "platform/render/GlesRenderer.h"
#include "platform/render/WindowFit.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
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
  quality_.Pin(config.QualityLevel);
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
    FreeScenePicture();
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
  stats_ = {};
  const bool drawable = w > 0 && h > 0;
  if (ui_ && drawable) ui_->Build(w, h);
  // Under a canvas layer that hides the whole screen nothing of the 3-D picture would show.
  const bool covered = ui_ && drawable && ui_->CoversScreen();
  Camera* camera = Camera::Main();
  const bool scene = !covered && camera && drawer_ && drawable;
  // At a lowered quality the 3-D picture is drawn smaller and stretched over the window afterwards.
  const bool scaled = scene && quality_.Level() > 0 && BindScenePicture(w, h);
  if (!scaled) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
  }
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (scene) DrawScene(*camera, static_cast<float>(w) / static_cast<float>(h));
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scenePicture_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scenePicture_.width, scenePicture_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
  }
  // The canvases go over the 3-D picture, always at the window's resolution.
  if (ui_ && drawable) ui_->Draw();
}

void GlesRenderer::DrawScene(const Camera& camera, float aspect) {
  const RenderView view = RenderView::From(camera, aspect, lighting_);
  drawer_->Collect(view, stats_);
  drawer_->DrawOpaque(view, stats_);
  // The rasteriser may start on the opaque scene, the bulk of the frame's pixels, while the
  // see-through passes and the canvases are still being sent.
  glFlush();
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

bool GlesRenderer::BindScenePicture(int windowWidth, int windowHeight) {
  const float scale = quality_.Scale();
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * scale)));
  ScenePicture& picture = scenePicture_;
  if (!picture.fbo || picture.width != width || picture.height != height) {
    FreeScenePicture();
    glGenFramebuffers(1, &picture.fbo);
    glGenRenderbuffers(1, &picture.color);
    glGenRenderbuffers(1, &picture.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, picture.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, picture.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, picture.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, picture.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Drawn at the full resolution then, as if the level were the full one.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      FreeScenePicture();
      return false;
    }
    picture.width = width;
    picture.height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
  glViewport(0, 0, width, height);
  return true;
}

void GlesRenderer::FreeScenePicture() {
  ScenePicture& picture = scenePicture_;
  if (picture.fbo) glDeleteFramebuffers(1, &picture.fbo);
  if (picture.color) glDeleteRenderbuffers(1, &picture.color);
  if (picture.depth) glDeleteRenderbuffers(1, &picture.depth);
  picture = {};
}

void GlesRenderer::AddFrameCost(double ms) {
  quality_.AddFrame(ms);
  // Back at the full level the smaller picture is not needed any more.
  if (quality_.Level() == 0 && scenePicture_.fbo && context_) FreeScenePicture();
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
