#pragma once
// Registers the leader's prefab components: CharacterPresenter, CharacterView and Truck (the
// leader's cart as the leader uses it now).
#include "platform/assets/ComponentRegistry.h"

namespace af {

class CharacterTruck;

void RegisterCharacterComponents();

// The fields every truck reads from its prefab (the stand-in here and the vehicles' truck alike):
// offset, stack, the full-load and upgrade effects, and the pick-up volume (the truck's own trigger
// capsule unless the template names another).
void ReadCharacterTruckFields(CharacterTruck& truck, GameObject& owner, const PrefabProps& props,
                              PrefabContext& ctx);

}  // namespace af
