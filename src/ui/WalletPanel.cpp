/*
 * Writes the counts as plain decimal text, so 12500 shows without separators; Show and Hide switch
 * the whole object and leave the texts as they are.
 */
#include "ui/WalletPanel.h"

#include <string>

#include "platform/core/GameObject.h"

namespace af {

void WalletPanel::SetCoin(int32_t coin) {
  if (auto* t = _coin.Get()) t->Value = std::to_string(coin);
}
void WalletPanel::SetDiamond(int32_t diamond) {
  if (auto* t = _diamond.Get()) t->Value = std::to_string(diamond);
}
void WalletPanel::Show() {
  GetGameObject().SetActive(true);
}
void WalletPanel::Hide() {
  GetGameObject().SetActive(false);
}
bool WalletPanel::IsShown() const {
  return GetGameObject().ActiveSelf();
}

}  // namespace af
