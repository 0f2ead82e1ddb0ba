#pragma once
// The blast of coins that bursts from the nest's exchange as a block lands in it: a pooled effect
// that plays its particles each time it is taken into use and gives itself back after a while.
#include "platform/core/Component.h"

namespace af {

class MoneyCoinBlastEffect : public Component {
 public:
  static constexpr float kShowSeconds = 1.2f;

 protected:
  void OnEnable() override;

 private:
  Routine HideLater();
};

}  // namespace af
