#pragma once
// What the object pool needs of an object it recycles: take it into use, put it back, whether it is
// in use, and the scene object itself. A pooled object is free exactly while it is not in use.
namespace af {

class GameObject;

class IPoolableResource {
 public:
  virtual ~IPoolableResource() = default;
  virtual void PoolObjectInitialize() = 0;
  virtual void PoolObjectFinalize() = 0;
  virtual bool IsUse() const = 0;
  virtual GameObject* Self() const = 0;
};

}  // namespace af
