#pragma once
// Lets the player see the leader and its crowd through the solid props of the stage (the nest
// mound, buildings, the counter): each frame it looks along the lines from the camera to the
// leader, its cart and some of its ants, and a prop whose solid volume such a line crosses fades
// to see-through while it does, then back. Only the props' own renderers change: each fading one
// draws with a see-through copy of its material until it is whole again.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class Camera;
class Collider;
class Material;
class MeshRenderer;

class OccluderFade : public Component {
 public:
  // How see-through a prop in the way gets, and how fast it fades (per second).
  static constexpr float kFadedAlpha = 0.3f;
  static constexpr float kFadeRate = 4.f;
  // Seconds between two looks for the stage's solid props: a stage builds them once, so after the
  // first frames a rare look is enough (each goes over every object of the scene).
  static constexpr float kRescanInterval = 10.f;
  static constexpr float kFirstRescans = 1.f;
  // At most this many ants are looked at, spread over the crowd.
  static constexpr int kAntsLookedAt = 8;

  // True when the segment from `from` to `to` crosses the collider's solid volume (its box, or the
  // bounds of its mesh, in its own frame).
  static bool Crosses(const Collider& collider, const Vector3& from, const Vector3& to);

  // The props fading or faded now.
  int FadingCount() const;
  // How opaque the prop of this collider is now (1 when it is not fading).
  float AlphaOf(const Collider& collider) const;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Prop {
    Ref<Collider> collider;
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<std::shared_ptr<Material>> opaque;
    std::vector<std::shared_ptr<Material>> seeThrough;
    float alpha = 1.f;
  };
  void Rescan();
  void Apply(Prop& prop);

  std::vector<Prop> _props;
  std::vector<Vector3> _ends;
  Ref<Camera> _camera;
  float _rescanIn = 0.f;
  float _age = 0.f;
};

}  // namespace af
