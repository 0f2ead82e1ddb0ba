#pragma once
// The nest's upgrade shop building: the model of the nest's visual type and its normal and locked
// looks. Its trigger area (tag "Upgrade") is what the leader walks into to shop.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class GameObject;

class UpgradeShop : public Component {
 public:
  std::vector<Ref<GameObject>> _models;
  std::vector<Ref<GameObject>> _normal;
  std::vector<Ref<GameObject>> _locked;

  void Init();
  void ShowNormal();
  void ShowLocked();
};

}  // namespace af
