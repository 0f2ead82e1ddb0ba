#pragma once
// The leader's plain state: the state machine, speed, crushing power, input and the parts it leads
// (its stack, its view and its crowd). Created by the leader's presenter and living as long as it.
#include <array>
#include <cstdint>
#include <functional>

#include "base/GlobalAntEnum.h"
#include "ingame/character/ICharacterState.h"
#include "ingame/food/ICrusher.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class CharacterView;
class FixedJoystick;
class MinionAnts;
class TruckStack;

class CharacterModel : public ICrusher {
 public:
  using StateType = GlobalAntEnum::CharacterStateType;
  // A joystick direction shorter than this (squared) counts as no input.
  static constexpr float kZeroDirection = 1e-10f;

  // Speeds, power and capacity start from the shop's upgrade values (zero without a shop service).
  explicit CharacterModel(FixedJoystick* joystick);
  CharacterModel(const CharacterModel&) = delete;
  CharacterModel& operator=(const CharacterModel&) = delete;

  ReactiveProperty<StateType> CurrentStateType{StateType::Idle};
  ICharacterState* CurrentCharacterState() const;
  ReactiveProperty<float> SpeedReactiveProperty;
  float DefaultSpeed = 0.f;
  ReactiveProperty<float> PowerReactiveProperty;
  ReactiveProperty<int32_t> MaxCapacityCountReactiveProperty;
  bool IsMove = true;
  Ref<TruckStack> Stack;
  Ref<::af::CharacterView> CharacterView;
  Ref<::af::MinionAnts> MinionAnts;
  bool IsSpawnAntAnimation = false;

  // Where the player steers: the joystick's direction, or the injected source (the autoplay bot,
  // tests). Only whether it is zero and where it points matter.
  Vector2 Direction() const;
  static bool IsZero(Vector2 direction) {
    return !(direction.x * direction.x + direction.y * direction.y >= kZeroDirection);
  }
  void SetDirectionSource(std::function<Vector2()> source) { _directionSource = std::move(source); }
  void SetJoystick(FixedJoystick* joystick);

  void SetCharacterState(StateType type) override;
  // The state must outlive its registration; a state that is a component is forgotten once destroyed.
  void AddCharacterState(StateType type, ICharacterState* state, WeakLife life = {});
  void SetSpeed(float speed) override { SpeedReactiveProperty.SetValue(speed); }
  void SetDefaultSpeed(float speed) { DefaultSpeed = speed; }
  void SetPower(float power) { PowerReactiveProperty.SetValue(power); }
  void SetMaxStack(int32_t count);
  void SetIsMove(bool isMove) { IsMove = isMove; }
  void SetStack(TruckStack* stack);
  void SetCharacterView(::af::CharacterView* view);
  void SetMinionAnts(::af::MinionAnts* ants);

  // What a food weighs and slows: the power, the default speed, and the leader's life as its stack's
  // (the stack is part of the leader), none without a stack.
  float CrushingPower() const override { return PowerReactiveProperty.Value(); }
  float NormalSpeed() const override { return DefaultSpeed; }
  WeakLife CrusherLife() const override;

 private:
  struct Slot {
    ICharacterState* State = nullptr;
    WeakLife Life;
    bool Tracked = false;
    ICharacterState* Get() const { return State && (!Tracked || IsAlive(Life)) ? State : nullptr; }
  };
  static constexpr int kStateCount = 5;
  static int IndexOf(StateType type);

  std::array<Slot, kStateCount> _characterStates{};
  int _current = -1;
  Ref<FixedJoystick> _joystick;
  std::function<Vector2()> _directionSource;
};

}  // namespace af
