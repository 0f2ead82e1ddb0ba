#include "ingame/pool/PoolableResourceBehavior.h"

#include "platform/core/GameObject.h"

namespace af {

void PoolableResourceBehavior::PoolObjectInitialize() {
  GetGameObject().SetActive(true);
}

void PoolableResourceBehavior::PoolObjectFinalize() {
  GetGameObject().SetActive(false);
}

// The object's own flag, not the hierarchy's: a block lying in a hidden load is still in use.
bool PoolableResourceBehavior::IsUse() const {
  return !IsDestroyed() && GetGameObject().ActiveSelf();
}

GameObject* PoolableResourceBehavior::Self() const {
  return &GetGameObject();
}

}  // namespace af
