/*
 * Runs the registration functions of the character, ants, food, stack and exchange groups in that
 * order, so a caller needs only this one.
 */
#include "ingame/session/InGameComponents.h"

#include "ingame/ants/AntsComponents.h"
#include "ingame/character/CharacterComponents.h"
#include "ingame/exchange/ExchangeComponents.h"
#include "ingame/food/FoodComponents.h"
#include "ingame/stack/StackComponents.h"

namespace af {

void RegisterInGameComponents() {
  RegisterCharacterComponents();
  RegisterAntsComponents();
  RegisterFoodComponents();
  RegisterStackComponents();
  RegisterExchangeComponents();
}

}  // namespace af
