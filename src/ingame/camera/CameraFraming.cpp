/*
 * Turns the play into a short list of world points, searches for the smallest multiple of the base
 * offset that shows them, and eases the follow offset towards it. Two countdowns pace the target
 * work: a frequent one picks a target from cached objects, a slow one refreshes that cache. The
 * point list is rebuilt each frame with the target's points last, so they can be dropped when they
 * do not fit. Rotation and field of view are only read from the camera.
 */
#include "ingame/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/food/Food.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/VirtualCamera.h"

namespace af {

namespace {

// Halvings of the zoom interval: the last one is well under a hundredth of the range.
constexpr int kFitSteps = 12;
// The leader's crown and the top of a food stand about this high above where they stand.
constexpr float kLeaderTop = 1.6f;
constexpr float kTargetTop = 1.f;

// One point outside the box or behind the camera fails the whole set; an empty set passes.
bool Inside(const std::vector<Vector3>& points, const Vector3& eye, const Quaternion& rotation,
            float fieldOfView, float aspect, const CameraFraming::SafeBox& box) {
  for (const Vector3& p : points) {
    Vector2 ndc;
    if (!CameraFraming::Project(p, eye, rotation, fieldOfView, aspect, ndc)) return false;
    if (ndc.x < box.left || ndc.x > box.right || ndc.y < box.bottom || ndc.y > box.top) return false;
  }
  return true;
}

}  // namespace

// Divides the sideways and upward distances by the half extents of the view at the point's depth.
// With a 60 degree field of view, a point 10 ahead and 5.77 up gives y = 1, the top edge. On
// false, ndc is left unwritten.
bool CameraFraming::Project(const Vector3& point, const Vector3& eye, const Quaternion& rotation,
                            float fieldOfView, float aspect, Vector2& ndc) {
  // Our cameras look along their +z with +x to the right of the picture and +y up.
  const Vector3 d = point - eye;
  const float depth = glm::dot(d, rotation * Vector3(0.f, 0.f, 1.f));
  if (depth <= 1e-3f) return false;
  // The clamp keeps the half angle's tangent positive and finite.
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)) * 0.5f);
  ndc.x = glm::dot(d, rotation * Vector3(1.f, 0.f, 0.f)) / (depth * tanHalf * std::max(aspect, 1e-3f));
  ndc.y = glm::dot(d, rotation * Vector3(0.f, 1.f, 0.f)) / (depth * tanHalf);
  return true;
}

float CameraFraming::ZoomToFit(const std::vector<Vector3>& points, const Vector3& anchor,
                               const Vector3& offset, const Quaternion& rotation, float fieldOfView,
                               float aspect, const SafeBox& box, float maxZoom) {
  maxZoom = std::max(maxZoom, 1.f);
  // Testing both ends first means the loop starts with low failing and high fitting. Each step
  // keeps that true, so the returned high has itself been tested. From 1 to 1.45, the first middle
  // is 1.225.
  if (Inside(points, anchor + offset, rotation, fieldOfView, aspect, box)) return 1.f;
  if (!Inside(points, anchor + maxZoom * offset, rotation, fieldOfView, aspect, box)) return maxZoom;
  float low = 1.f;
  float high = maxZoom;
  for (int i = 0; i < kFitSteps; ++i) {
    const float mid = 0.5f * (low + high);
    if (Inside(points, anchor + mid * offset, rotation, fieldOfView, aspect, box))
      high = mid;
    else
      low = mid;
  }
  return high;
}

void CameraFraming::ScanTarget(const Vector3& leader, bool loadFull) {
  // While neither food nor exchange has been found, every scan gathers again instead of waiting
  // out the long interval.
  if (_gatherIn <= 0.f || (_foods.empty() && !_exchange)) {
    _gatherIn = kFoodGatherInterval;
    _foods.clear();
    for (Food* food : World::Get().FindObjectsOfType<Food>()) _foods.emplace_back(food);
    _exchange = World::Get().FindWithTag("Exchange");
  }
  _target = nullptr;
  if (loadFull) {
    _target = _exchange;
    return;
  }
  // Distances are squared and ignore height: a food 3 across and 4 along scores 25 against a limit
  // of 121.
  float best = kTargetReach * kTargetReach;
  for (const Ref<Food>& ref : _foods) {
    Food* food = ref.Get();
    // The cached list can be seconds old, so destroyed, inactive and used-up foods are skipped
    // here.
    if (!food || !food->GetGameObject().ActiveInHierarchy() || food->FragmentCount() <= 0) continue;
    const Vector3 d = food->GetTransform().Position() - leader;
    const float d2 = d.x * d.x + d.z * d.z;
    if (d2 < best) {
      best = d2;
      _target = &food->GetGameObject();
    }
  }
}

void CameraFraming::LateUpdate() {
  VirtualCamera* camera = Camera.Get();
  CharacterPresenter* leader = InGameInstance::I() ? InGameInstance::I()->PlayerPresenter.Get() : nullptr;
  const glm::ivec2 screen = Screen::CurrentSize();
  if (!camera || !leader || screen.x <= 0 || screen.y <= 0) return;
  const Vector3 at = leader->GetTransform().Position();

  TruckStack* load = leader->Model ? leader->Model->Stack.Get() : nullptr;
  _scanIn -= Time::DeltaTime();
  _gatherIn -= Time::DeltaTime();
  // A target that goes inactive triggers a scan at once, so the camera does not keep framing it.
  if (_scanIn <= 0.f || (_target && !_target->ActiveInHierarchy())) {
    _scanIn = kTargetScanInterval;
    // Without the check for a positive maximum, an empty stack with a limit of 0 would count as
    // full.
    ScanTarget(at, load && load->MaxStackCount > 0 && load->StackCount() >= load->MaxStackCount);
  }

  _points.clear();
  _points.push_back(at);
  _points.push_back(at + Vector3(0.f, kLeaderTop, 0.f));
  if (CharacterTruck* cart = leader->Truck.Get()) _points.push_back(cart->GetTransform().Position());
  if (MinionAnts* crowd = leader->_minionAnts.Get())
    for (const Ref<MinionAnt>& ant : crowd->AntList())
      if (MinionAnt* a = ant.Get(); a && a->GetGameObject().ActiveInHierarchy() && !a->IsFormationing())
        _points.push_back(a->GetTransform().Position());
  // Marks where the points that must stay end; the target's follow.
  const size_t essential = _points.size();
  if (GameObject* target = _target.Get()) {
    const Vector3 p = target->GetTransform().Position();
    _points.push_back(Vector3(p.x, 0.f, p.z));
    _points.push_back(Vector3(p.x, kTargetTop, p.z));
  }

  const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  const Quaternion rotation = camera->GetTransform().Rotation();
  float wanted = ZoomToFit(_points, at, BaseOffset, rotation, camera->FieldOfView, aspect, Box, MaxZoom);
  // A target too far to show with the leader and its crowd is left out rather than pulling the
  // camera back as far as it goes.
  if (wanted >= MaxZoom && _points.size() > essential) {
    _points.resize(essential);
    wanted = ZoomToFit(_points, at, BaseOffset, rotation, camera->FieldOfView, aspect, Box, MaxZoom);
  }
  _targetZoom = wanted;
  // The step is a share of the remaining gap: from 1 towards 1.4 over 0.1 s, it moves 0.25 × 0.4 =
  // 0.1. The clamp stops a long frame from overshooting.
  const float rate = wanted > _zoom ? kZoomOutRate : kZoomInRate;
  _zoom += (wanted - _zoom) * std::clamp(rate * Time::DeltaTime(), 0.f, 1.f);
  // Scaled from the base offset, not the current one, so zoom does not build up over frames.
  camera->FollowOffset = BaseOffset * _zoom;
}

}  // namespace af
