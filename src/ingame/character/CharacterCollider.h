#pragma once
// Handles what the leader's contact volume touches, by the other object's tag: crushes food
// fragments, opens food placeholders, picks up blocks and reward items, unloads at the nest and at
// unlocked trolleys, and reports the trigger areas it enters and leaves as HitGimmick messages.
// Fragments the leader pushes into without breaking them tint it red until it has left them all.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class CharacterModel;
class GameObject;

class CharacterCollider : public Component {
 public:
  void Init(std::shared_ptr<CharacterModel> model);

  void OnTriggerEnter(Component& other) override;
  void OnTriggerStay(Component& other) override;
  void OnTriggerExit(Component& other) override;

  const std::vector<Ref<GameObject>>& TouchingFragments() const { return _touchingfragmentList; }

 protected:
  // A fragment can vanish while touched (a trolley breaks it) and then reports no exit; such
  // fragments leave the list here, so the red tint cannot stick.
  void Update() override;

 private:
  void EnterFragment(GameObject& fragment);
  void ExitFragment(GameObject& fragment);
  void SetTint(bool normal);
  void StartExchange(GameObject& area);

  std::shared_ptr<CharacterModel> _model;
  std::vector<Ref<GameObject>> _touchingfragmentList;
};

}  // namespace af
