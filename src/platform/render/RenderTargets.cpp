/*
 * Keeps the GL objects of render textures in a map keyed by the texture's id and draws cameras
 * into them. DrawAll first sweeps out entries whose texture is gone or released, then gets each
 * camera's framebuffer from Ensure and draws. ColorTexture and Read only look up what an earlier
 * DrawAll made. The map holds weak pointers, so it does not keep a texture alive.
 */
#include "platform/render/RenderTargets.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/RenderTexture.h"

namespace af {

void RenderTargets::Free(Gpu& gpu) {
  if (gpu.fbo) glDeleteFramebuffers(1, &gpu.fbo);
  if (gpu.color) glDeleteTextures(1, &gpu.color);
  if (gpu.depth) glDeleteRenderbuffers(1, &gpu.depth);
  // Zeroing the names makes a second Free harmless and makes Ensure build anew.
  gpu = {};
}

// Reuses the entry while its size matches and otherwise rebuilds it from scratch. A null result
// means that the framebuffer was incomplete; the entry is erased, so the next frame tries again.
RenderTargets::Gpu* RenderTargets::Ensure(const std::shared_ptr<RenderTexture>& target) {
  Gpu& gpu = targets_[target->Id()];
  if (gpu.fbo && gpu.width == target->Width() && gpu.height == target->Height()) return &gpu;
  Free(gpu);
  gpu.owner = target;
  gpu.width = target->Width();
  gpu.height = target->Height();
  glGenTextures(1, &gpu.color);
  glBindTexture(GL_TEXTURE_2D, gpu.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, and GL's default minifying filter expects mipmaps; without
  // this it would count as incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &gpu.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
  // A depth of 0 gets no buffer, 1 to 16 bits a 16-bit one, and more a 24-bit one.
  if (target->DepthBits() > 0) {
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          target->DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, gpu.width,
                          gpu.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Free(gpu);
    targets_.erase(target->Id());
    return nullptr;
  }
  return &gpu;
}

void RenderTargets::DrawAll(MeshDrawer& drawer, const Lighting& lighting) {
  // Targets that were released, or that nobody holds any more, go first.
  for (auto it = targets_.begin(); it != targets_.end();) {
    auto owner = it->second.owner.lock();
    if (!owner || owner->IsReleased()) {
      Free(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  bool drew = false;
  for (Camera* camera : World::Get().FindObjectsOfType<Camera>()) {
    // The copied pointer keeps the texture alive throughout the pass.
    const std::shared_ptr<RenderTexture> target = camera->TargetTexture;
    if (!target || target->IsReleased() || !camera->IsActiveAndEnabled()) continue;
    Gpu* gpu = Ensure(target);
    if (!gpu) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->fbo);
    glViewport(0, 0, gpu->width, gpu->height);
    const Color& c = camera->BackgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the depth mask, so a mask left off by an earlier pass would keep the old depth
    // values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawer.Draw(*camera, static_cast<float>(gpu->width) / static_cast<float>(gpu->height), lighting);
    target->CountDrawnFrame();
    drew = true;
  }
  if (drew) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned RenderTargets::ColorTexture(int id) const {
  auto it = targets_.find(id);
  if (it == targets_.end()) return 0;
  auto owner = it->second.owner.lock();
  // The entry of a released texture lingers until the next sweep, hence the test here.
  return owner && !owner->IsReleased() ? it->second.color : 0;
}

bool RenderTargets::Read(const RenderTexture& target, Bitmap& out) {
  auto it = targets_.find(target.Id());
  if (it == targets_.end() || target.IsReleased() || !it->second.fbo) return false;
  const Gpu& gpu = it->second;
  out.Width = gpu.width;
  out.Height = gpu.height;
  out.Pixels.resize(static_cast<size_t>(gpu.width) * gpu.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gpu.width, gpu.height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(gpu.width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends inward; with height 5, rows 0 and 4 and rows 1 and 3 trade places
  // and row 2 stays.
  for (int y = 0; y < gpu.height / 2; ++y) {
    uint8_t* a = &out.Pixels[y * row];
    uint8_t* b = &out.Pixels[(gpu.height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return glGetError() == GL_NO_ERROR;
}

void RenderTargets::Release() {
  for (auto& [id, gpu] : targets_) Free(gpu);
  targets_.clear();
}

}  // namespace af
