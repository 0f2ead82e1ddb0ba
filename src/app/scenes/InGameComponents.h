#pragma once
// Registers the components the game scene's prefabs name, folder by folder (character, crowd, food,
// stacks, exchange). Safe to call more than once.
namespace af {

void RegisterInGameComponents();

}  // namespace af
