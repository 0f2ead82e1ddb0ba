#pragma once
// The 3-D preview of a popup: a 1024 x 1024 render texture with a 24-bit depth buffer, a camera that
// draws into it, the stage the previewed model stands on, and the raw image that shows the picture.
// Each preview has a stage of its own far below the field, out of reach of the game's camera and of
// every other preview's. The popup that owns it releases it when it starts to close.
#include <memory>

#include "data/records/SkinRecords.h"
#include "platform/core/Ref.h"

namespace af {

class BaseAnimationPlayer;
class Camera;
class GameObject;
class RawImage;
class RenderTexture;

class SkinPreview {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kDepthBits = 24;

  SkinPreview() = default;
  SkinPreview(const SkinPreview&) = delete;
  SkinPreview& operator=(const SkinPreview&) = delete;
  ~SkinPreview() { Release(); }

  // Makes the target, the stage and its camera, and shows the picture in `image` (may be null).
  void Init(RawImage* image);
  // Another image showing the same picture (a box cell).
  void Show(RawImage* image);
  // An instance of the skin's template on the stage, turned 180 degrees about the vertical axis to
  // face the camera; the one placed before goes. Null when the skin has no template.
  GameObject* Place(const SkinEntity& skin);
  // The animation player of the placed model, or null.
  BaseAnimationPlayer* Animation() const;

  // Clears the camera's target and the images' picture, releases the target and removes the stage.
  void Release();

  const std::shared_ptr<RenderTexture>& Target() const { return target_; }
  Camera* PreviewCamera() const { return camera_.Get(); }
  GameObject* Model() const { return model_.Get(); }

 private:
  std::shared_ptr<RenderTexture> target_;
  Ref<GameObject> stage_;
  Ref<Camera> camera_;
  Ref<GameObject> model_;
  Ref<RawImage> image_, extraImage_;
};

}  // namespace af
