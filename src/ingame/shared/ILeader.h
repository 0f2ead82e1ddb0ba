#pragma once
// The leader as the parts below it see it: the crowd follows its object, sizes its contact volume and
// mirrors what it does, and the exchanges let their coins rise over it. The leader implements it;
// kept as a Ref<ILeader>, it reads null once the leader is gone.
#include "base/GlobalAntEnum.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/ReactiveProperty.h"

namespace af {

class GameObject;

class ILeader {
 public:
  virtual ~ILeader() = default;
  virtual const LifeToken& Life() const = 0;
  // The leader's own object: where it stands and which way it faces.
  virtual GameObject* Self() const = 0;
  // The object carrying its contact volume.
  virtual GameObject* Contact() const = 0;
  // The cart it pulls, which the crowd keeps clear of; null when it has none.
  virtual GameObject* Cart() const = 0;
  // What it does and how fast it goes; null until its Init has made its model.
  virtual ReactiveProperty<GlobalAntEnum::CharacterStateType>* State() const = 0;
  virtual ReactiveProperty<float>* Speed() const = 0;
};

}  // namespace af
