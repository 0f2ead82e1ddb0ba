#include "app/scenes/SkinScene.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "skin/SkinPresenter.h"
#include "skin/SkinView.h"
#include "ui/SafeAreaPadding.h"
#include "ui/WideScreenResize.h"

namespace af {

SkinPresenter* SkinScene::Build() {
  Resources::Instantiate("Prefabs/SkinRoom/Room");
  // The model stands at the origin, seen from the front and a little above, in the screen's upper part.
  auto* cameraObj = GameObject::Create("Main Camera");
  cameraObj->GetTransform().SetPosition({0.f, 2.1f, -6.4f});
  cameraObj->GetTransform().SetRotation(glm::angleAxis(glm::radians(17.f), Vector3(1.f, 0.f, 0.f)));
  cameraObj->AddComponent<Camera>()->FieldOfView = 40.f;
  auto* stage = GameObject::Create("SkinStage");
  stage->GetTransform().SetPosition({0.f, 0.16f, 0.f});
  stage->GetTransform().SetLocalScale(Vector3(1.25f));

  auto* canvasObj = GameObject::Create("SkinCanvas");
  canvasObj->AddComponent<Canvas>()->SortOrder = 20;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  // On a screen wider than the portrait reference the screen scales by its height.
  canvasObj->AddComponent<WideScreenResize>();
  auto* safeObj = GameObject::Create("SafeArea", &canvasObj->GetTransform());
  safeObj->AddComponent<RectTransform>()->StretchToParent();
  safeObj->AddComponent<SafeAreaPadding>();
  SkinView* view = SkinView::Build(safeObj->GetTransform());

  auto* presenter = GameObject::Create("SkinPresenter")->AddComponent<SkinPresenter>();
  presenter->_view = Ref<SkinView>(view);
  presenter->_stage = Ref<GameObject>(stage);
  return presenter;
}

}  // namespace af
