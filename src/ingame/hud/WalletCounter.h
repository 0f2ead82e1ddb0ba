#pragma once
// Makes the wallet's coin counter feel earned: when the player's coins go up, a few coins fly from
// the leader to the wallet and the counter counts up as they land; when they go down (a purchase)
// it follows at once. Both counters show short numbers ("1.2K").
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;
class WalletPanel;

class WalletCounter : public Component {
 public:
  static constexpr float kFlightTime = 0.55f;
  static constexpr float kCountTime = 0.6f;
  static constexpr int kMaxFlyingCoins = 8;
  static constexpr float kBumpScale = 0.18f;
  static constexpr float kBumpTime = 0.3f;

  // Where the coins start (the leader); the screen's centre when gone.
  Ref<GameObject> Source;

  // The value the counter shows now, and the coins it is counting toward.
  int64_t Shown() const { return static_cast<int64_t>(_shown); }
  int64_t Target() const { return _target; }
  // How many coins flew so far (for tests of the feel).
  int FlownCoins() const { return _flown; }
  int WalletBumps() const { return _bumps; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  void FlyCoins(int count);
  void BumpWallet();
  Vector2 WalletPoint() const;
  Vector2 SourcePoint() const;

  double _shown = 0;
  int64_t _target = 0;
  double _rate = 0;
  float _countDelay = 0;
  int _flown = 0;
  int _bumps = 0;
  bool _started = false;
};

}  // namespace af
