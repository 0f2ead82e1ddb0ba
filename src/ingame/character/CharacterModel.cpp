/*
 * Runs the leader's state machine and holds the values its states read. States are registered in
 * slots indexed by their type; a change ends the old state here, while the new one is started by
 * the subscriber to CurrentStateType.
 */
#include "ingame/character/CharacterModel.h"

#include "base/Service.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterView.h"
#include "ingame/stack/TruckStack.h"
#include "platform/ui/FixedJoystick.h"
#include "services/ShopService.h"

namespace af {

CharacterModel::CharacterModel(FixedJoystick* joystick) : _joystick(joystick) {
  auto& shop = Service::Shop();
  const float speed = shop.GetNowSpeed();
  SpeedReactiveProperty.SetValue(speed);
  DefaultSpeed = speed;
  PowerReactiveProperty.SetValue(shop.GetNowPower());
  MaxCapacityCountReactiveProperty.SetValue(shop.GetNowCapacity());
}

void CharacterModel::SetJoystick(FixedJoystick* joystick) {
  _joystick = joystick;
}

Vector2 CharacterModel::Direction() const {
  // An injected source wins over the joystick; with neither, the result is zero, which IsZero
  // treats as no input.
  if (_directionSource) return _directionSource();
  if (FixedJoystick* joystick = _joystick.Get()) return joystick->Direction();
  return Vector2(0.f);
}

int CharacterModel::IndexOf(StateType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kStateCount ? i : -1;
}

ICharacterState* CharacterModel::CurrentCharacterState() const {
  return _current >= 0 ? _characterStates[static_cast<size_t>(_current)].Get() : nullptr;
}

void CharacterModel::AddCharacterState(StateType type, ICharacterState* state, WeakLife life) {
  const int i = IndexOf(type);
  if (i < 0) return;
  Slot& slot = _characterStates[static_cast<size_t>(i)];
  slot.State = state;
  // Whether a life was given is noted now, because later an expired life would look the same as
  // none.
  slot.Tracked = !life.expired();
  slot.Life = std::move(life);
}

void CharacterModel::SetCharacterState(StateType type) {
  const int i = IndexOf(type);
  if (i < 0) return;
  ICharacterState* next = _characterStates[static_cast<size_t>(i)].Get();
  // _current starts at -1, so the first request for Idle is not mistaken for a repeat.
  if (!next || i == _current) return;
  if (ICharacterState* old = CurrentCharacterState()) old->OnEnd();
  // The index moves before the value is published, so subscribers calling CurrentCharacterState
  // get the new state.
  _current = i;
  // The behaviour runs OnStart from its subscription to this value, when the leader may move.
  CurrentStateType.SetValue(type);
}

void CharacterModel::SetStack(TruckStack* stack) {
  Stack = stack;
}

void CharacterModel::SetCharacterView(::af::CharacterView* view) {
  CharacterView = view;
}

void CharacterModel::SetMinionAnts(::af::MinionAnts* ants) {
  MinionAnts = ants;
}

WeakLife CharacterModel::CrusherLife() const {
  if (TruckStack* stack = Stack.Get()) return WeakLife(stack->Life());
  return WeakLife();
}

void CharacterModel::SetMaxStack(int32_t count) {
  // Without a stack the count is dropped, not kept for later.
  if (TruckStack* stack = Stack.Get()) stack->MaxStackCount = count;
}

}  // namespace af
