#include "app/scenes/InstallCameraManager.h"

#include "ingame/camera/CameraManager.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace af {

namespace {

// A camera that stays where it is put, aimed once at what it shows. The three fixed cameras look
// from the field side towards the nest, so each shows the face of its subject (the map sign's
// picture, the counter the leader turns to) with the mound behind; only the two follow cameras look
// towards +z, the way the joystick steers.
VirtualCamera* FixedCamera(const char* name, Vector3 position, Vector3 aim) {
  auto* obj = GameObject::Create(name);
  obj->GetTransform().SetPosition(position);
  obj->GetTransform().LookAt(aim);
  auto* camera = obj->AddComponent<VirtualCamera>();
  camera->Priority = CameraManager::kStandbyPriority;
  camera->FieldOfView = static_cast<float>(CameraManager::kDefaultFieldOfView);
  return camera;
}

}  // namespace

CameraManager* InstallCameraManager(InGameScene::Built& built) {
  auto* managerObj = GameObject::Create("CameraManager");
  auto* manager = managerObj->AddComponent<CameraManager>();

  VirtualCamera* player = built.PlayerCamera;
  if (!player) {
    player = GameObject::Create("PlayerCamera")->AddComponent<VirtualCamera>();
    built.PlayerCamera = player;
  }
  if (built.Leader) {
    player->Follow = Ref<GameObject>(built.Leader);
    player->LookAt = Ref<GameObject>(built.Leader);
  }
  player->FieldOfView = static_cast<float>(CameraManager::kDefaultFieldOfView);

  // The leader stands at (7.17, 0.08, -14.04) facing the counter behind it; the truck waits at
  // (7, 0.08, -11.36). From above and behind the truck all three are in view, in the upper half of
  // the screen that the upgrade popup leaves free.
  VirtualCamera* upgrade = FixedCamera("UpgradeCamera", {8.4f, 7.f, -7.f}, {7.17f, 0.3f, -13.2f});
  // The nest camera follows the leader inside the nest, closer and lower than the leader camera,
  // and keeps aiming at it.
  auto* nest = GameObject::Create("NestCamera")->AddComponent<VirtualCamera>();
  nest->Priority = CameraManager::kStandbyPriority;
  if (built.Leader) {
    nest->Follow = Ref<GameObject>(built.Leader);
    nest->LookAt = Ref<GameObject>(built.Leader);
  }
  // The map sign at (-6.5, 0, -11), its picture facing the field, seen a little from the right.
  VirtualCamera* map = FixedCamera("MapCamera", {-4.8f, 5.f, -4.5f}, {-6.5f, 1.4f, -11.f});
  // The exchange pad at (0, 0, -11.5) in front of the mound.
  VirtualCamera* exchange = FixedCamera("ExchangeCamera", {1.5f, 8.5f, -3.5f}, {0.f, 0.3f, -11.8f});
  manager->SetCameras(player, upgrade, nest, map, exchange);

  if (auto* brain = World::Get().FindObjectOfType<CameraBrain>()) brain->BlendTime = kCameraBlendTime;
  manager->SetUp();

  // The hooks reach whichever manager the live scene has, so one left from an unloaded scene is
  // never called.
  CharacterHooks::ShowCamera = [](GlobalAntEnum::CameraType type) {
    if (auto* m = CameraManager::Instance()) m->ShowCamera(type);
  };
  if (InGamePresenter* presenter = built.Presenter) {
    presenter->ShowNestCameraZoomHook = [] {
      if (auto* m = CameraManager::Instance()) m->ShowNestCameraZoom();
    };
    presenter->ShowZoomHook = [] {
      if (auto* m = CameraManager::Instance()) m->ShowZoom();
    };
  }
  return manager;
}

}  // namespace af
