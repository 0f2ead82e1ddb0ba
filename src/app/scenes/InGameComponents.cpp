#include "app/scenes/InGameComponents.h"

#include "ingame/ants/AntsComponents.h"
#include "ingame/character/CharacterComponents.h"
#include "ingame/exchange/ExchangeComponents.h"
#include "ingame/food/FoodComponents.h"
#include "ingame/hud/HudComponents.h"
#include "ingame/stack/StackComponents.h"
#include "ingame/vehicles/VehiclesComponents.h"

namespace af {

void RegisterInGameComponents() {
  RegisterCharacterComponents();
  RegisterAntsComponents();
  RegisterFoodComponents();
  RegisterStackComponents();
  RegisterExchangeComponents();
  RegisterHudComponents();
  // After the character's: the vehicles' truck replaces the stand-in registered under "Truck".
  RegisterVehiclesComponents();
}

}  // namespace af
