#pragma once
// Registers the game's scenes by name: "Loading" (the boot) and "InGame".
namespace af {

void RegisterGameScenes();

}  // namespace af
