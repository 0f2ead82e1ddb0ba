/*
 * Reset empties the four hooks but leaves the fragment flag, which is asked of Food on each call.
 */
#include "ingame/character/CharacterHooks.h"

#include "ingame/food/Food.h"

namespace af {

bool CharacterHooks::BreakableFragmentWhenZeroSpeed() {
  return Food::BreakableFragmentWhenZeroSpeed();
}

void CharacterHooks::Reset() {
  ShowCamera = nullptr;
  SetTutorialArrowColor = nullptr;
  UnloadIntoTrolley = nullptr;
  PublishRewardItem = nullptr;
}

}  // namespace af
