#pragma once
// Base of the scene-level single managers. The first instance found is remembered and survives
// scene loads; a later copy (for example one brought in again by reloading the Loading scene)
// destroys its own object when it is created.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace af {

template <class T>
class ZnSingletonComponent : public Component {
 public:
  bool IsDontDestroy = true;

  // The remembered instance; when none is remembered or it was destroyed, the first component of
  // class T among the loaded objects (possibly none).
  static T* Instance() {
    if (!instance_ || !IsAlive(instanceLife_)) {
      instance_ = World::Get().FindObjectOfType<T>(true);
      instanceLife_ = instance_ ? WeakLife(instance_->GetGameObject().Life()) : WeakLife();
    }
    return instance_;
  }

 protected:
  // True when this component is a second copy and has destroyed its object; subclasses that
  // override Awake call this first and stop when it returns true.
  bool AwakeSingleton() {
    if (!IsDontDestroy) return false;
    if (Instance() != static_cast<T*>(this)) {
      World::Get().Destroy(&GetGameObject());
      return true;
    }
    World::Get().DontDestroyOnLoad(GetGameObject());
    return false;
  }
  void Awake() override { AwakeSingleton(); }
  void OnDestroy() override {
    if (instance_ == static_cast<T*>(this)) {
      instance_ = nullptr;
      instanceLife_.reset();
    }
  }

 private:
  static inline T* instance_ = nullptr;
  static inline WeakLife instanceLife_;
};

}  // namespace af
