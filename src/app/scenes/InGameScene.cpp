#include "app/scenes/InGameScene.h"

#include <string>

#include "app/scenes/InstallCameraManager.h"
#include "app/scenes/InstallHud.h"
#include "app/scenes/InstallProgression.h"
#include "app/scenes/InstallSkinLook.h"
#include "app/scenes/InstallSoundCues.h"
#include "app/scenes/InstallVehicles.h"
#include "base/Service.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/exchange/Nest.h"
#include "ingame/hud/HudComponents.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/stack/TradeManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ParameterService.h"
#include "services/ResourcesData.h"
#include "ui/WideScreenResize.h"

namespace af {

namespace {

GameObject* Place(std::string_view folder, std::string_view name, Vector3 position) {
  GameObject* obj = Resources::Instantiate(std::string(folder) + "/" + std::string(name), nullptr);
  if (!obj) {
    Log::Error("game scene: no template " + std::string(folder) + "/" + std::string(name));
    return nullptr;
  }
  obj->GetTransform().SetPosition(position);
  return obj;
}

// The joystick's ring and knob on a canvas of their own, below the popups and the HUD.
FixedJoystick* BuildJoystick() {
  auto* canvasObj = GameObject::Create("JoystickCanvas");
  canvasObj->AddComponent<Canvas>()->SortOrder = 10;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  canvasObj->AddComponent<WideScreenResize>();
  auto* rootObj = GameObject::Create("FixedJoystick", &canvasObj->GetTransform());
  rootObj->AddComponent<RectTransform>()->StretchToParent();
  auto* bgObj = GameObject::Create("Background", &rootObj->GetTransform());
  auto* bg = bgObj->AddComponent<RectTransform>();
  bg->SizeDelta = {300, 300};
  auto* ring = bgObj->AddComponent<Image>();
  ring->ImageShape = Image::Shape::Circle;
  ring->TintColor = {1, 1, 1, 0.18f};
  ring->OutlineWidth = 10;
  ring->OutlineColor = {1, 1, 1, 0.75f};
  ring->RaycastTarget = false;
  auto* knobObj = GameObject::Create("Handle", &bgObj->GetTransform());
  auto* knob = knobObj->AddComponent<RectTransform>();
  knob->SizeDelta = {130, 130};
  auto* knobImage = knobObj->AddComponent<Image>();
  knobImage->ImageShape = Image::Shape::Circle;
  knobImage->TintColor = {1, 1, 1, 0.9f};
  knobImage->RaycastTarget = false;
  auto* joystick = rootObj->AddComponent<FixedJoystick>();
  joystick->Background = Ref<RectTransform>(bg);
  joystick->Handle = Ref<RectTransform>(knob);
  return joystick;
}

}  // namespace

InGameScene::Built InGameScene::Build() {
  Built built;
  GameObject::Create("TradeManager")->AddComponent<TradeManager>();

  // The nest prefab is laid out at the origin: mound, exchange, upgrade counter (its spot at
  // (7.17, 0.08, -14.04)), map sign, shop, factory, entrance and exit.
  GameObject* nestObj = Place(ResourcesData::InGame, "Nest", {0, 0, 0});
  Nest* nest = nestObj ? nestObj->GetComponent<Nest>() : nullptr;

  built.Joystick = BuildJoystick();
  GameObject* leader = Place(ResourcesData::InGame, "Leader", {0, 0, kLeaderStartZ});
  if (!leader) leader = GameObject::Create("Leader");
  built.Leader = leader;
  auto* character = leader->GetComponent<CharacterPresenter>();
  if (!character) character = leader->AddComponent<CharacterPresenter>();
  character->SetJoystick(built.Joystick);

  // The follow camera; the full camera set (nest, upgrade, map and exchange views) comes later.
  auto* cameraObj = GameObject::Create("Main Camera");
  cameraObj->AddComponent<Camera>();
  cameraObj->AddComponent<CameraBrain>();
  auto* vcamObj = GameObject::Create("PlayerCamera");
  auto* vcam = vcamObj->AddComponent<VirtualCamera>();
  vcam->Priority = 10;
  vcam->Follow = Ref<GameObject>(leader);
  vcam->LookAt = Ref<GameObject>(leader);
  vcam->FollowOffset = {Param("camera_follow_offset_x", 0.f), Param("camera_follow_offset_y", 13.f),
                        Param("camera_follow_offset_z", -10.f)};
  vcam->TrackedObjectOffset = {0.f, Param("camera_tracked_object_offset", 1.f), 0.f};
  const float damping = Param("camera_follow_player_speed", 0.5f);
  vcam->Damping = {damping, damping, damping};
  built.PlayerCamera = vcam;

  // The presenter starts the session in its Start, once everything above exists.
  auto* sessionObj = GameObject::Create("InGamePresenter");
  auto* factory = sessionObj->AddComponent<InGameFactory>();
  factory->Nest = Ref<Nest>(nest);
  factory->SetPlayer(character);
  auto* view = sessionObj->AddComponent<InGameView>();
  auto* presenter = sessionObj->AddComponent<InGamePresenter>();
  presenter->SetFactory(factory);
  presenter->SetView(view);
  built.Presenter = presenter;

  // The HUD and its hooks go in before anything starts, so the leader's first Init finds them; the
  // progress rewards then wrap the HUD's progress bar, so they come after it.
  RegisterHudComponents();
  InstallHud(built);
  InstallSkinLook(built);
  InstallCameraManager(built);
  InstallSoundCues(built);
  InstallVehicles(*presenter);
  const ProgressionParts progression = InstallProgression(*presenter);
  InstallSkinEntry(*presenter, progression.Tutorial, built.Leader);
  return built;
}

}  // namespace af
