/*
 * Each enabling starts a routine that deactivates the object after kShowSeconds, so the code that
 * spawns it need not.
 */
#include "ingame/exchange/MoneyCoinBlastEffect.h"

#include "platform/core/GameObject.h"

namespace af {

void MoneyCoinBlastEffect::OnEnable() {
  StartRoutine(HideLater());
}

Routine MoneyCoinBlastEffect::HideLater() {
  co_await WaitSeconds(kShowSeconds);
  GetGameObject().SetActive(false);
}

}  // namespace af
