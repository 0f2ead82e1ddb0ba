/*
 * Renders one model on a stage of its own into a texture that UI images show. Init builds the
 * texture, stage and camera, Place stands a model on the stage, and Show gives another image the
 * same picture. Release takes it all down, and Init calls it first so a preview can be set up
 * again. Place returns null until Init has run.
 */
#include "skin/SkinPreview.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "services/ResourcesData.h"
#include "ui/BaseAnimationPlayer.h"

namespace af {

namespace {

// Stages stand this far below the field and this far apart: beyond the far clip of the game's
// camera and of each other's cameras.
constexpr float kStageDepth = -20000.f;
constexpr float kStageSpacing = 200.f;
int nextStage = 0;

}  // namespace

void SkinPreview::Init(RawImage* image) {
  Release();
  target_ = RenderTexture::Create(kSize, kSize, kDepthBits);
  GameObject* stage = GameObject::Create("SkinPreviewStage");
  // Stages take 64 places in turn: the third Init stands at x 400, the 65th at x 0 again.
  const float x = kStageSpacing * static_cast<float>(nextStage++ % 64);
  stage->GetTransform().SetPosition({x, kStageDepth, 0.f});
  stage_ = Ref<GameObject>(stage);

  GameObject* cameraObj = GameObject::Create("PreviewCamera", &stage->GetTransform());
  cameraObj->GetTransform().SetLocalPosition({0.f, 1.05f, -2.7f});
  // Tilted 12 degrees down: from height 1.05 and 2.7 away, the centre of the view meets the
  // model's axis at about 0.48.
  cameraObj->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(12.f), Vector3(1.f, 0.f, 0.f)));
  auto* camera = cameraObj->AddComponent<Camera>();
  camera->FieldOfView = 30.f;
  camera->NearClip = 0.1f;
  camera->FarClip = 60.f;
  camera->TargetTexture = target_;
  camera_ = Ref<Camera>(camera);
  Show(image);
}

void SkinPreview::Show(RawImage* image) {
  if (!image) return;
  image->Texture = target_;
  // Two images are remembered for Release: the first shown and the latest after it.
  if (!image_)
    image_ = Ref<RawImage>(image);
  else
    extraImage_ = Ref<RawImage>(image);
}

GameObject* SkinPreview::Place(const SkinEntity& skin) {
  // The old model goes before the new one is tried, so a template that fails to load leaves the
  // stage empty.
  if (GameObject* old = model_.Get()) World::Get().Destroy(old);
  model_ = nullptr;
  GameObject* stage = stage_.Get();
  if (!stage) return nullptr;
  const std::string path = std::string(ResourcesData::SkinPath) + "/" + skin.Name.value_or("");
  GameObject* model = Resources::Instantiate(path, &stage->GetTransform());
  if (!model) return nullptr;
  model->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
  // Turned to face the camera, a little to one side so the model shows its shape.
  model->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.f + 25.f), Vector3(0.f, 1.f, 0.f)));
  model_ = Ref<GameObject>(model);
  return model;
}

BaseAnimationPlayer* SkinPreview::Animation() const {
  GameObject* model = model_.Get();
  return model ? model->GetComponentInChildren<BaseAnimationPlayer>(true) : nullptr;
}

void SkinPreview::Release() {
  // The camera and the remembered images let go of the texture before it is released.
  if (Camera* camera = camera_.Get()) camera->TargetTexture = nullptr;
  for (Ref<RawImage>* image : {&image_, &extraImage_})
    if (RawImage* i = image->Get()) i->Texture = nullptr;
  if (target_) target_->Release();
  target_ = nullptr;
  // The camera and the model are children of the stage and go with it.
  if (GameObject* stage = stage_.Get()) World::Get().Destroy(stage);
  stage_ = nullptr;
  camera_ = nullptr;
  model_ = nullptr;
  image_ = nullptr;
  extraImage_ = nullptr;
}

}  // namespace af
