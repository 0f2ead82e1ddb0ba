#pragma once
// The nest at the end of the field: groups its map sign, its exchange, its upgrade shop and the two
// further buildings that are shown locked.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Exchange;
class GameObject;
class UpgradeShop;

class Nest : public Component {
 public:
  // The map sign's object; the map sign's own component belongs to the map panel's work.
  Ref<GameObject> Map;
  Ref<::af::Exchange> Exchange;
  Ref<::af::UpgradeShop> UpgradeShop;
  Ref<GameObject> _shop2;
  Ref<GameObject> _factory;

  // Called by the stage construction: the exchange first, then the shop.
  void Init();
  // Called by the tutorial: the two locked buildings go.
  void HideLockedObject();
};

}  // namespace af
