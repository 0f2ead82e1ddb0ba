#pragma once
// Registers the game's scenes by name: "Loading" (the boot), "InGame" and "Skin".
namespace af {

void RegisterGameScenes();

}  // namespace af
