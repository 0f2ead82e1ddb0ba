#pragma once
// An image that shows the picture of a render texture (what a preview camera draws), or white while
// it has none.
#include <memory>

#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"

namespace af {

class RawImage : public Image {
 public:
  std::shared_ptr<RenderTexture> Texture;
  // The texture's id while it is set and not released, else 0.
  int PictureId() const { return Texture && !Texture->IsReleased() ? Texture->Id() : 0; }
};

}  // namespace af
