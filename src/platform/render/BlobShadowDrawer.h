#pragma once
// The GLES side of BlobShadows: one instanced draw of soft discs lying on the ground plane, blended
// darkening over the opaque world without writing depth. Lives inside the GLES renderer.
#include <vector>

#include "platform/render/DrawStats.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShaderProgram.h"

namespace af {

class BlobShadowDrawer {
 public:
  BlobShadowDrawer() = default;
  BlobShadowDrawer(const BlobShadowDrawer&) = delete;
  BlobShadowDrawer& operator=(const BlobShadowDrawer&) = delete;

  void Draw(const RenderView& view, DrawStats& stats);
  void Release();

 private:
  bool Ensure();

  ShaderProgram program_;
  bool tried_ = false;
  unsigned vao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  std::vector<float> instances_;
};

}  // namespace af
