#pragma once
// The leader: builds its model, stack, state machine, contact handling, view, crowd and truck, and
// applies what changes it during play — upgrades bought in the shop and the timed reward items.
#include <functional>
#include <memory>

#include "base/GlobalAntEnum.h"
#include "ingame/shared/ILeader.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class CharacterCollider;
class CharacterModel;
class CharacterStateBehavior;
class CharacterTruck;
class CharacterView;
class FixedJoystick;
class GameObject;
class MinionAnts;
class TruckStack;

class CharacterPresenter : public Component, public ILeader {
 public:
  std::shared_ptr<CharacterModel> Model;
  Ref<CharacterTruck> Truck;

  // Parts of the leader set up with the scene (the leader prefab resolves them).
  Ref<FixedJoystick> _joystick;
  Ref<CharacterView> _view;
  Ref<TruckStack> _stack;
  Ref<MinionAnts> _minionAnts;
  // The object carrying the contact capsule; the leader itself when unset.
  Ref<GameObject> _contact;

  // The scene gives the joystick, or a direction source that replaces it (the autoplay bot, tests).
  // Either may be given before or after Init.
  void SetJoystick(FixedJoystick* joystick);
  void SetDirectionSource(std::function<Vector2()> source);

  // Builds the leader; called once by the stage construction.
  void Init();
  void SetRewardItem(GlobalAntEnum::RewardType type, bool active);
  void SetTutorialArrow(GameObject* target, bool active);
  void SetMinionAntsFormationAnimation(int32_t presetId);

  CharacterStateBehavior* StateBehavior() const { return _characterStateBehavior.Get(); }
  CharacterCollider* Collider() const { return _characterCollider.Get(); }

  // The leader as the parts below it see it; its life is the component's.
  const LifeToken& Life() const override { return Component::Life(); }
  GameObject* Self() const override { return &GetGameObject(); }
  GameObject* Contact() const override { return _contact ? _contact.Get() : &GetGameObject(); }
  GameObject* Cart() const override;
  ReactiveProperty<GlobalAntEnum::CharacterStateType>* State() const override;
  ReactiveProperty<float>* Speed() const override;

  // The colours of the upgrade bursts.
  static constexpr Color kWhiteEffect{1.f, 1.f, 1.f, 1.f};
  static constexpr Color kAntScaleEffect{1.f, 0.356f, 0.f, 1.f};
  static constexpr Color kPlayerSpeedEffect{0.305f, 0.709f, 1.f, 1.f};

 private:
  void Bind();
  // A purchase in the shop: re-read every upgrade value the leader and its crowd use.
  void RefreshUpgrades();
  void ShowUpgradeEffect(GlobalAntEnum::UpgradeType type);

  Ref<CharacterStateBehavior> _characterStateBehavior;
  Ref<CharacterCollider> _characterCollider;
  std::function<Vector2()> _directionSource;
};

}  // namespace af
