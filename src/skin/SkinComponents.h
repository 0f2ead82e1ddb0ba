#pragma once
// Registers the prefab components of the skin screen and its models.
namespace af {

void RegisterSkinComponents();

}  // namespace af
