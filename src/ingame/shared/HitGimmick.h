#pragma once
// The message the leader's contact volume publishes when it enters or leaves a trigger area: which
// kind of area, entry or exit, and the area's scene object. Immutable once made.
#include "base/GlobalAntEnum.h"
#include "platform/core/Ref.h"

namespace af {

class GameObject;

class HitGimmick {
 public:
  HitGimmick(GlobalAntEnum::GimmickType gimmickType, GlobalAntEnum::HitType hitType, GameObject* hitObject)
      : GimmickType(gimmickType), HitType(hitType), HitObject(hitObject) {}

  const GlobalAntEnum::GimmickType GimmickType;
  const GlobalAntEnum::HitType HitType;
  // A handle, so a handler that keeps the message never reaches an area a scene load destroyed.
  const Ref<GameObject> HitObject;
};

}  // namespace af
