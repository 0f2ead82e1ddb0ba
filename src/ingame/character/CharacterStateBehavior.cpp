/*
 * Connects the model's state machine to the leader's frame loop. Init registers the five states
 * with the model, makes Idle current and only then subscribes, so the first call of the
 * subscription already finds a state to enter. From then on a change of the model's state type
 * leads to OnStart and each frame leads to OnUpdate with the model's direction. Both are skipped
 * while the model's IsMove is false.
 */
#include "ingame/character/CharacterStateBehavior.h"

#include "ingame/character/CharacterModel.h"
#include "ingame/character/ClearCharacterState.h"
#include "ingame/character/CrushCharacterState.h"
#include "ingame/character/IdleCharacterState.h"
#include "ingame/character/RunCharacterState.h"
#include "ingame/character/UpgradeCharacterState.h"
#include "platform/core/GameObject.h"

namespace af {

namespace {

template <class State>
void AddState(GameObject& leader, const CharacterStateArguments& arguments,
              GlobalAntEnum::CharacterStateType type) {
  // A state component already on the leader is reused, so there is no second copy of it.
  State* state = leader.GetComponent<State>();
  if (!state) state = leader.AddComponent<State>();
  if (!state) return;
  state->Init(arguments);
  arguments.Model->AddCharacterState(type, state, state->Life());
}

}  // namespace

void CharacterStateBehavior::Init(const CharacterStateArguments& arguments) {
  _model = arguments.Model;
  if (!_model) return;
  using Type = GlobalAntEnum::CharacterStateType;
  GameObject& leader = GetGameObject();
  AddState<IdleCharacterState>(leader, arguments, Type::Idle);
  AddState<RunCharacterState>(leader, arguments, Type::Run);
  AddState<CrushCharacterState>(leader, arguments, Type::Crush);
  AddState<ClearCharacterState>(leader, arguments, Type::Clear);
  AddState<UpgradeCharacterState>(leader, arguments, Type::Upgrade);
  _model->SetCharacterState(Type::Idle);
  Bind();
}

void CharacterStateBehavior::Bind() {
  // The current value comes at once, so the first state is entered here.
  _stateSubscription = _model->CurrentStateType.Subscribe([this](const GlobalAntEnum::CharacterStateType&) {
    // A state that becomes current while the leader is held gets no OnStart; the shop walk counts
    // on this when it hands over to Idle.
    if (!_model->IsMove) return;
    if (ICharacterState* state = _model->CurrentCharacterState()) state->OnStart();
  });
}

void CharacterStateBehavior::Update() {
  if (!_model || !_model->IsMove) return;
  if (ICharacterState* state = _model->CurrentCharacterState()) state->OnUpdate(_model->Direction());
}

}  // namespace af
