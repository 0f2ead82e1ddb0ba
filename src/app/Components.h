#pragma once
// Registers every component a prefab file may name: the engine's (meshes, colliders, render
// components, canvas widgets) and the game's. Safe to call more than once.
namespace af {

void RegisterAllComponents();

}  // namespace af
