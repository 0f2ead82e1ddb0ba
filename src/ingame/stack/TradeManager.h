#pragma once
// The game scene's single referee of block trades: decides whether a block may move from one stack
// to another and moves it, handing it over in the data at once and flying it to its new place.
#include "base/ZnSingletonComponent.h"
#include "ingame/stack/BaseStack.h"

namespace af {

class GameObject;

class TradeManager : public ZnSingletonComponent<TradeManager> {
 public:
  TradeManager() { IsDontDestroy = false; }

  bool CanTradeBlock(const BaseStack* from, const BaseStack* to) const;
  void SetTrade(BaseStack& from, BaseStack& to, bool isTrade);
  // Picks up a loose block: the stacks of the two objects, if a trade may start.
  bool TryTradeBlock(GameObject* from, GameObject* to);
  // Moves the top block of `from` to `to`; callers check CanTradeBlock first.
  void DoTradeBlock(BaseStack& from, BaseStack& to);

  float TradeJumpPower() const { return _tradeJumpPower; }
  float TradeDuration() const { return _tradeDuration; }

 protected:
  void Start() override;

 private:
  void ReadParameters();

  float _tradeJumpPower = 0.f;
  float _tradeDuration = 0.f;
  bool _hasParameters = false;
};

}  // namespace af
