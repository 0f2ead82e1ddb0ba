#pragma once
// Where blocks turn into coins: the nest's exchange and every unlocked trolley. Its unloading routine
// trades a giver's whole load into its own stack, a few blocks per frame, pays for the blocks it
// took (more while a reward exchange runs) and lets coin effects float up over the leader.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

namespace af {

class BaseStack;

class BaseExchange : public Component {
 public:
  // The next payout is the tutorial's fixed amount (set by the tutorial).
  bool TutorialCoin = false;
  // The exchange accepts blocks: the nest's always, a trolley's once unlocked.
  bool IsTrade = false;

  // Unloads `from` into this exchange. Started by whoever touches the exchange and runs on that
  // object; a second one while the first runs ends at once.
  Routine ExchangeBlockBlockToCoin(BaseStack& from);
  // The payout's floating coins over the leader; ends when the last one has been shown.
  Routine ShowExchangeEffect(int32_t coin);
  // The blast of coins as a block lands in the stack, now and then.
  void ShowCoinEffect();
  virtual void FinishExchange();
  void SetTrade(bool isTrade) { IsTrade = isTrade; }

  BaseStack* Stack() const { return _stack.Get(); }
  bool IsNowExchange() const { return _isNowExchange; }
  int32_t IntervalEffect() const { return _intervalEffect; }

  // The coins a payout of `coin` adds to the wallet: multiplied while the reward exchange runs.
  static int32_t PayoutWithRewardRate(int32_t coin);

 protected:
  Ref<BaseStack> _stack;
  int32_t _intervalEffect = 0;
  bool _isNowExchange = false;

 private:
  // Where the payout's coin effects rise: above the leader, or above this exchange without one.
  Vector3 LeaderPosition() const;
};

}  // namespace af
