#pragma once
// Registers the food folder's components for prefab files: Food, Block and CrushEffect.
namespace af {

void RegisterFoodComponents();

}  // namespace af
