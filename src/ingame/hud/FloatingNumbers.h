#pragma once
// The play's small rewards on screen: a "+N" over the leader for every pick-up (a quick chain of
// pick-ups adds up into one number that grows), a gold "+N" for the coins of every sale, and, when an
// upgrade is bought, "LEVEL UP!" with a burst of sparks around the leader. The numbers rise and fade
// within a second and never take a press. Lives on the HUD object that projects world points onto
// the canvas (ScreenAnchor).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;
class Text;

class FloatingNumbers : public Component {
 public:
  static constexpr float kRiseTime = 0.9f;
  static constexpr float kRise = 110.f;  // canvas units
  // Pick-ups closer together than this add to the same number.
  static constexpr float kChainGap = 0.45f;

  // The leader, over whom the numbers appear; the canvas centre while it is gone.
  Ref<GameObject> Source;

  // Follows the leader's load: a rise is a pick-up.
  void WatchLoad(ReactiveProperty<int32_t>& stackCount);
  void OnLoadCountChanged(int32_t count);
  // A sale's coins.
  void ShowCoins(int64_t gain);
  void OnUpgrade();

  // What is on screen now (for tests): the pick-up chain's total, and the labels made so far.
  int32_t ChainTotal() const { return chainTotal_; }
  int LabelsMade() const { return made_; }
  int BurstsMade() const { return bursts_; }

 protected:
  void Start() override;

 private:
  Text* Spawn(const std::string& value, Color color, float size, float lift);
  Vector2 SourcePoint(float lift) const;

  int32_t lastCount_ = -1;
  int32_t chainTotal_ = 0;
  double chainUntil_ = -1;
  Ref<Text> chainLabel_;
  int made_ = 0;
  int bursts_ = 0;
};

}  // namespace af
