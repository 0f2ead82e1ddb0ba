#pragma once
// Drives the leader's state machine: registers one component of each of the five states on the
// leader, runs the current state every frame while the leader may move, and enters each new state.
#include <memory>

#include "ingame/character/CharacterStateArguments.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"

namespace af {

class CharacterStateBehavior : public Component {
 public:
  void Init(const CharacterStateArguments& arguments);

 protected:
  void Update() override;

 private:
  void Bind();

  std::shared_ptr<CharacterModel> _model;
  Disposable _stateSubscription;
};

}  // namespace af
