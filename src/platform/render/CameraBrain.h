#pragma once
// Sits on the real camera and shows the live virtual camera: each LateUpdate it moves every enabled
// virtual camera, picks the live one (highest priority; ties: the most recently activated) and
// copies its pose and field of view to the camera, blending over BlendTime when the live one
// changes. A blend cut short by another change starts from wherever the camera is at that moment.
#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/render/VirtualCamera.h"

namespace af {

class CameraBrain : public Component {
 public:
  // Seconds; 0 cuts.
  float BlendTime = 0.6f;
  Ease BlendEase = Ease::InOutSine;

  VirtualCamera* LiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // 0 at the start of a blend, 1 at its end (and when none runs).
  float BlendProgress() const;

  // One step of the brain: what LateUpdate does with the frame's step; public for tests and tools.
  void Step(float dt);

 protected:
  void LateUpdate() override;

 private:
  Ref<VirtualCamera> live_;
  bool blending_ = false;
  bool shownAny_ = false;
  float blendElapsed_ = 0.f;
  float blendDuration_ = 0.f;
  Vector3 fromPosition_{0.f};
  Quaternion fromRotation_{1.f, 0.f, 0.f, 0.f};
  float fromFieldOfView_ = 60.f;
};

}  // namespace af
