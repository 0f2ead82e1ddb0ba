#pragma once
// Registers the leader's prefab components: CharacterPresenter, CharacterView and Truck (the
// leader's cart as the leader uses it now).
namespace af {

void RegisterCharacterComponents();

}  // namespace af
