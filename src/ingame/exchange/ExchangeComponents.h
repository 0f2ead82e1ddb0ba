#pragma once
// Registers the exchange folder's components for prefab files: Nest, Exchange, UpgradeShop,
// RewardExchange, CoinEffect and MoneyCoinBlastEffect.
namespace af {

void RegisterExchangeComponents();

}  // namespace af
