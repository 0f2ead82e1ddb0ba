#pragma once
// Registers the stack folder's components for prefab files: BaseStack, TruckStack and TradeManager.
namespace af {

void RegisterStackComponents();

}  // namespace af
