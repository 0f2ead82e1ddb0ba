#pragma once
// The coin and diamond counters shown over popups and screens that spend or grant currency.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace af {

class WalletPanel : public Component {
 public:
  Ref<Text> _coin, _diamond;

  void Init(int32_t coin, int32_t diamond) {
    SetCoin(coin);
    SetDiamond(diamond);
  }
  void SetCoin(int32_t coin);
  void SetDiamond(int32_t diamond);
  void Show();
  void Hide();
  bool IsShown() const;
};

}  // namespace af
