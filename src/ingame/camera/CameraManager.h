#pragma once
// The game scene's five virtual cameras (leader, upgrade counter, nest, map sign, exchange): sets
// them up from the master parameters (the leader camera framing the play from there, the props in
// the way of any camera fading), makes one of them live by priority, and plays the two
// field-of-view zooms, the punch when a reward item starts and the nest zoom when a stage starts.
#include "base/GlobalAntEnum.h"
#include "base/ZnSingletonComponent.h"
#include "platform/core/Ref.h"

namespace af {

class VirtualCamera;

class CameraManager : public ZnSingletonComponent<CameraManager> {
 public:
  // Belongs to the game scene and goes with it.
  CameraManager() { IsDontDestroy = false; }

  static constexpr int kLivePriority = 10;
  static constexpr int kStandbyPriority = 0;
  // The leader camera's resting field of view, where the reward punch starts and ends.
  static constexpr int kDefaultFieldOfView = 60;
  // The nest camera's field of view before the opening zoom.
  static constexpr int kNestZoomStartFieldOfView = 80;

  Ref<VirtualCamera> _playerCamera;
  Ref<VirtualCamera> _upgradeCamera;
  Ref<VirtualCamera> _nestCamera;
  Ref<VirtualCamera> _mapCamera;
  Ref<VirtualCamera> _exchangeCamera;
  // The camera last asked for; None (a request for no camera) is recorded too.
  GlobalAntEnum::CameraType CameraType = GlobalAntEnum::CameraType::None;

  // The five cameras, made by the scene builder before SetUp.
  void SetCameras(VirtualCamera* playerCamera, VirtualCamera* upgradeCamera, VirtualCamera* nestCamera,
                  VirtualCamera* mapCamera, VirtualCamera* exchangeCamera);
  // Offsets, damping and the first live camera (the nest). Runs once; Start calls it when the
  // scene builder did not, so a stage always opens on the nest.
  void SetUp();
  void ShowCamera(GlobalAntEnum::CameraType type);
  void ShowZoom();
  void ShowNestCameraZoom();

  // The camera a type makes live; null for None.
  VirtualCamera* CameraOf(GlobalAntEnum::CameraType type) const;
  bool IsSetUp() const { return _isSetUp; }

 protected:
  void Start() override;

 private:
  bool _isSetUp = false;
};

}  // namespace af
