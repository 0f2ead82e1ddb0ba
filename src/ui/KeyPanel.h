#pragma once
// The key counter: three key slots, the first ones lit for the keys the player holds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/KeyCell.h"

namespace af {

class KeyPanel : public Component {
 public:
  std::vector<Ref<KeyCell>> keys;

  // Every slot dark, then the first min(key, 3) lit (none for a negative count).
  void Init(int key);
  void Show();
  void Hide();
  bool IsShown() const;
  int LitCount() const;
};

}  // namespace af
