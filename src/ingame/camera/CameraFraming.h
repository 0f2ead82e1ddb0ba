#pragma once
// Keeps the play in the leader camera's picture whatever the window's shape: each frame it finds how
// far the camera must stand back along its follow offset for the leader, its crowd, its cart and
// the next thing to go for (the nearest food, or the exchange while the load is full) to fall inside
// the part of the screen the HUD leaves free, and eases the camera there. The offset the master
// parameters give is the nearest it comes; it never stands back more than MaxZoom times that.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class Food;
class GameObject;
class VirtualCamera;

class CameraFraming : public Component {
 public:
  // The part of the picture the points must stay in, in normalised device coordinates (-1 to 1,
  // y up): clear of the wallet, stage title and progress bars across the top and of the buttons
  // along the bottom.
  struct SafeBox {
    float left = -0.86f, right = 0.86f, bottom = -0.74f, top = 0.4f;
  };

  static constexpr float kMaxZoom = 1.45f;
  // How fast the camera stands back and comes closer again (per second, a share of the gap).
  static constexpr float kZoomOutRate = 2.5f;
  static constexpr float kZoomInRate = 0.8f;
  // Food further than this from the leader is not the next thing to go for.
  static constexpr float kTargetReach = 11.f;
  // Seconds between two looks for the next target, and between two gatherings of the stage's
  // foods and exchange (a stage builds them once; a gathering goes over every object of the scene).
  static constexpr float kTargetScanInterval = 0.5f;
  static constexpr float kFoodGatherInterval = 10.f;

  Ref<VirtualCamera> Camera;
  // The follow offset at zoom 1: the master parameters' offset.
  Vector3 BaseOffset{0.f, 13.f, -10.f};
  SafeBox Box;
  float MaxZoom = kMaxZoom;

  float Zoom() const { return _zoom; }
  float TargetZoom() const { return _targetZoom; }
  GameObject* Target() const { return _target.Get(); }

  // The smallest zoom in [1, maxZoom] at which a camera at `anchor` + zoom × `offset`, turned by
  // `rotation`, with a vertical field of view `fieldOfView` degrees and the `aspect` width ÷ height,
  // sees every point inside `box`; maxZoom when even that does not do. The zoom that fits grows
  // with the distance, so halving the interval finds it.
  static float ZoomToFit(const std::vector<Vector3>& points, const Vector3& anchor, const Vector3& offset,
                         const Quaternion& rotation, float fieldOfView, float aspect, const SafeBox& box,
                         float maxZoom);
  // Where a world point falls on the screen of such a camera, in normalised device coordinates;
  // false behind the camera.
  static bool Project(const Vector3& point, const Vector3& eye, const Quaternion& rotation, float fieldOfView,
                      float aspect, Vector2& ndc);

 protected:
  void LateUpdate() override;

 private:
  void ScanTarget(const Vector3& leader, bool loadFull);

  Ref<GameObject> _target;
  std::vector<Ref<Food>> _foods;
  Ref<GameObject> _exchange;
  float _gatherIn = 0.f;
  float _zoom = 1.f;
  float _targetZoom = 1.f;
  float _scanIn = 0.f;
  std::vector<Vector3> _points;
};

}  // namespace af
