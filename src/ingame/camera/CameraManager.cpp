#include "ingame/camera/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Service.h"
#include "ingame/camera/CameraFraming.h"
#include "ingame/camera/OccluderFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TweenManager.h"
#include "platform/render/VirtualCamera.h"
#include "services/GlobalAntParameter.h"
#include "services/ParameterService.h"

namespace af {

namespace {

using CameraTypeEnum = GlobalAntEnum::CameraType;

// The lens takes whole degrees during the zooms, as the zooms are defined on whole numbers.
Tween FieldOfViewTween(VirtualCamera& camera, int from, int to, float duration) {
  Ref<VirtualCamera> target(&camera);
  return DOValue(static_cast<float>(from), static_cast<float>(to), duration,
                 [target](float v) {
                   if (auto* c = target.Get()) c->FieldOfView = std::round(v);
                 })
      .SetTarget(camera.GetGameObject().Life());
}

Routine ClearLookAtNextFrame(Ref<VirtualCamera> camera) {
  co_await WaitFrames(1);
  if (auto* c = camera.Get()) c->LookAt.Reset();
}

}  // namespace

void CameraManager::SetCameras(VirtualCamera* playerCamera, VirtualCamera* upgradeCamera,
                               VirtualCamera* nestCamera, VirtualCamera* mapCamera,
                               VirtualCamera* exchangeCamera) {
  _playerCamera = playerCamera;
  _upgradeCamera = upgradeCamera;
  _nestCamera = nestCamera;
  _mapCamera = mapCamera;
  _exchangeCamera = exchangeCamera;
}

VirtualCamera* CameraManager::CameraOf(CameraTypeEnum type) const {
  switch (type) {
    case CameraTypeEnum::Player:
      return _playerCamera.Get();
    case CameraTypeEnum::Upgrade:
      return _upgradeCamera.Get();
    case CameraTypeEnum::Nest:
      return _nestCamera.Get();
    case CameraTypeEnum::Map:
      return _mapCamera.Get();
    case CameraTypeEnum::Exchange:
      return _exchangeCamera.Get();
    default:
      return nullptr;
  }
}

void CameraManager::SetUp() {
  if (_isSetUp) return;
  _isSetUp = true;
  // Each value falls back to the content's default when its keyword is absent (an old master
  // file), so a missing row never leaves a camera at the origin.
  if (auto* player = _playerCamera.Get()) {
    player->FollowOffset = {Param("camera_follow_offset_x", 0.f), Param("camera_follow_offset_y", 13.f),
                            Param("camera_follow_offset_z", -10.f)};
    const float damping = Param("camera_follow_player_speed", 0.5f);
    player->Damping = {damping, damping, damping};
    player->TrackedObjectOffset = {0.f, Param("camera_tracked_object_offset", 1.f), 0.f};
    // The offset is the nearest the leader camera comes; it stands back from there as far as the
    // window's shape needs to keep the leader, its crowd and its next target in the picture.
    auto* framing = player->GetGameObject().GetComponent<CameraFraming>();
    if (!framing) framing = player->GetGameObject().AddComponent<CameraFraming>();
    if (framing) {
      framing->Camera = player;
      framing->BaseOffset = player->FollowOffset;
    }
  }
  if (!GetGameObject().GetComponent<OccluderFade>()) GetGameObject().AddComponent<OccluderFade>();
  if (auto* nest = _nestCamera.Get()) {
    nest->FollowOffset = {Param("nest_camera_follow_offset_x", 0.f),
                          Param("nest_camera_follow_offset_y", 10.f),
                          Param("nest_camera_follow_offset_z", -9.f)};
    nest->TrackedObjectOffset = {0.f, Param("nest_camera_tracked_object_offset", 1.f), 0.f};
  }
  ShowCamera(CameraTypeEnum::Nest);
}

void CameraManager::Start() {
  SetUp();
  // The leader camera aims at the leader for one frame to take its angle, then only follows at its
  // offset and keeps that angle, so turning the leader never swings the view.
  StartRoutine(ClearLookAtNextFrame(_playerCamera));
}

void CameraManager::ShowCamera(CameraTypeEnum type) {
  CameraType = type;
  // None is a request for no particular camera: whatever is live stays live.
  if (type == CameraTypeEnum::None) return;
  for (auto t : {CameraTypeEnum::Player, CameraTypeEnum::Upgrade, CameraTypeEnum::Nest, CameraTypeEnum::Map,
                 CameraTypeEnum::Exchange})
    if (VirtualCamera* camera = CameraOf(t)) camera->Priority = t == type ? kLivePriority : kStandbyPriority;
}

void CameraManager::ShowZoom() {
  VirtualCamera* camera = _playerCamera.Get();
  if (!camera) return;
  // A second punch while one runs is not cut short: both write the lens, and the one started last
  // ends last, at the resting field of view.
  camera->FieldOfView = static_cast<float>(kDefaultFieldOfView);
  const float in = GlobalAntParameter::BoostCameraZoomInTime;
  const float out = GlobalAntParameter::BoostCameraZoomOutTime;
  const int zoomed = GlobalAntParameter::BoostCameraFieldOfView;
  Ref<VirtualCamera> target(camera);
  FieldOfViewTween(*camera, kDefaultFieldOfView, zoomed, in).OnComplete([target, zoomed, out] {
    if (auto* c = target.Get()) FieldOfViewTween(*c, zoomed, kDefaultFieldOfView, out);
  });
}

void CameraManager::ShowNestCameraZoom() {
  VirtualCamera* camera = _nestCamera.Get();
  if (!camera) return;
  // The wide lens is on from the first frame, so the wait shows the whole nest rather than a jump
  // from 60 to 80 when the zoom begins.
  camera->FieldOfView = static_cast<float>(kNestZoomStartFieldOfView);
  FieldOfViewTween(*camera, kNestZoomStartFieldOfView, kDefaultFieldOfView,
                   std::max(0.f, Param("start_camera_zoom_in_duration", 1.2f)))
      .SetDelay(std::max(0.f, Param("start_camera_zoom_in_wait_time", 0.3f)));
}

}  // namespace af
