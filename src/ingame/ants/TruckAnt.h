#pragma once
// A small decorative ant riding on the leader's truck: it only mirrors the leader's running and
// standing.
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"

namespace af {

class Animator;
class GameObject;

class TruckAnt : public Component {
 public:
  Ref<Animator> _animation;
  Ref<GameObject> _ant;

  // Called by the truck's Init, once the leader exists.
  void Init();

 private:
  Disposable _stateSubscription;
};

}  // namespace af
