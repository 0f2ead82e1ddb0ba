/*
 * Assembles a playable scene in one call, then steers one object through it frame by frame. Build
 * places the prefabs, stores handles to the leader and the joystick on the preview component and
 * aims the camera at the leader. Update reads the joystick's direction through those handles and
 * writes the leader's position and yaw; the camera has its own handle to the leader, so Update
 * leaves it alone.
 */
#include "ingame/session/StagePreview.h"

#include <cmath>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ResourcesData.h"

namespace af {

namespace {

// Takes the yaw in degrees and returns null when the prefab cannot be instantiated. The scenery
// calls ignore the result, so a missing prefab leaves a gap instead of stopping the build.
GameObject* Place(std::string_view folder, std::string_view name, Vector3 position, float yaw = 0.f) {
  GameObject* obj = Resources::Instantiate(std::string(folder) + "/" + std::string(name), nullptr);
  if (!obj) return nullptr;
  obj->GetTransform().SetPosition(position);
  obj->GetTransform().SetEulerAngles({0.f, yaw, 0.f});
  return obj;
}

// The joystick's ring and knob on a canvas of their own, below the popups.
FixedJoystick* BuildJoystick() {
  auto* canvasObj = GameObject::Create("JoystickCanvas");
  canvasObj->AddComponent<Canvas>()->SortOrder = 10;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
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

StagePreview* StagePreview::Build() {
  Place(ResourcesData::BgPath, "Meadow", {0, 0, 0});
  Place(ResourcesData::FieldPath, "Garden", {0, 0, 0});
  Place(ResourcesData::InGame, "Nest", {0, 0, -16});
  Place(ResourcesData::InGame, "UpgradeCounter", {7.17f, 0.08f, -14.04f});
  Place(ResourcesData::InGame, "MapSign", {-7, 0, -13});
  Place(ResourcesData::FoodPath, "Cookie", {-5, 0, 4}, 20);
  Place(ResourcesData::FoodPath, "Donut", {5, 0, 8}, -30);
  Place(ResourcesData::FoodPath, "Apple", {-3, 0, 14});
  Place(ResourcesData::FoodPath, "Cheese", {6, 0, 18}, 15);

  auto* root = GameObject::Create("StagePreview");
  auto* preview = root->AddComponent<StagePreview>();
  GameObject* leader = Place(ResourcesData::InGame, "Leader", {0, 0, -6});
  // Without the prefab an empty object stands in, so the camera still has a target and Update
  // something to move.
  if (!leader) leader = GameObject::Create("Leader");
  preview->leader_ = Ref<GameObject>(leader);
  for (int i = 0; i < 8; ++i) {
    // Eight even steps in radians around an ellipse centred 2 units behind the leader's start: i =
    // 2 is a quarter turn, giving about (0, 0, -6.8) and a yaw near 90 degrees.
    const float a = static_cast<float>(i) / 8.f * 6.2832f;
    Place(ResourcesData::InGame, "MinionAnt", {std::cos(a) * 1.8f, 0, -6 - 2.f + std::sin(a) * 1.2f}, a * 57.3f);
  }

  auto* cameraObj = GameObject::Create("Main Camera");
  cameraObj->AddComponent<Camera>();
  cameraObj->AddComponent<CameraBrain>();
  auto* vcamObj = GameObject::Create("PlayerCamera");
  auto* vcam = vcamObj->AddComponent<VirtualCamera>();
  vcam->Priority = 10;
  vcam->Follow = Ref<GameObject>(leader);
  vcam->LookAt = Ref<GameObject>(leader);
  vcam->FollowOffset = {0, 13, -10};
  vcam->TrackedObjectOffset = {0, 1, 0};
  vcam->Damping = {0.5f, 0.5f, 0.5f};
  preview->joystick_ = Ref<FixedJoystick>(BuildJoystick());
  return preview;
}

void StagePreview::Update() {
  auto* leader = leader_.Get();
  auto* joystick = joystick_.Get();
  if (!leader || !joystick) return;
  const Vector2 d = joystick->Direction();
  // A stick at rest (length under 0.001) keeps the last facing; going on would snap the yaw to 0,
  // since atan2(0, 0) is 0.
  if (d.x * d.x + d.y * d.y < 1e-6f) return;
  // Screen up is world forward (+z) and screen right world right (+x) under the follow camera.
  const Vector3 move{d.x, 0.f, d.y};
  Transform& t = leader->GetTransform();
  // Step length follows the stick's deflection and the frame time: a direction of length 1 over
  // 0.02 s moves 0.12 units.
  Vector3 p = t.Position() + move * (kLeaderSpeed * Time::DeltaTime());
  // Each axis is clamped by itself, so a leader pushed diagonally against an edge slides along it.
  p.x = std::clamp(p.x, -18.f, 18.f);
  p.z = std::clamp(p.z, -20.f, 28.f);
  t.SetPosition(p);
  // With x as the first argument the yaw is measured from +z: stick right, (1, 0), gives 90
  // degrees.
  t.SetEulerAngles({0.f, std::atan2(move.x, move.z) * 57.29578f, 0.f});
}

}  // namespace af
