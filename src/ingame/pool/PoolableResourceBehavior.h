#pragma once
// The component that makes a scene object poolable: the object is in use exactly while it is active,
// so whoever deactivates it (a finished effect, a block that reached its stack) gives it back.
#include "ingame/pool/IPoolableResource.h"
#include "platform/core/Component.h"

namespace af {

class PoolableResourceBehavior : public Component, public IPoolableResource {
 public:
  void PoolObjectInitialize() override;
  void PoolObjectFinalize() override;
  bool IsUse() const override;
  GameObject* Self() const override;
  // Kinds that may be taken while in use say so; none does yet.
  virtual bool CanForceUse() const { return false; }
};

}  // namespace af
