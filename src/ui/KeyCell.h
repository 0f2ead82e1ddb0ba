#pragma once
// One key slot of the key panel; its lit image shows when the slot holds a key.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace af {

class KeyCell : public Component {
 public:
  Ref<GameObject> _onKey;
  void SetLit(bool lit) {
    if (auto* o = _onKey.Get()) o->SetActive(lit);
  }
  void ShowOnKey() { SetLit(true); }
  void HideOnKey() { SetLit(false); }
  bool IsLit() const {
    auto* o = _onKey.Get();
    return o && o->ActiveSelf();
  }
};

}  // namespace af
