#pragma once
// The autoplay bot's part in the sound settings: every third stage order, between two trips with an
// empty load, it presses the sound button on the game screen, flips the music and the sound-effect
// switches (off on one visit, back on at the next, as a player who mutes the game for a while) and
// closes the popup; then play goes on.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class SoundPopup;

class SoundBot : public Component {
 public:
  // A thumb's pace between two taps, and the moment a player takes to look at the popup.
  static constexpr float kTapInterval = 0.4f;
  static constexpr float kLookSeconds = 1.f;
  // The session plays this long before the bot thinks of the sound settings.
  static constexpr float kVisitAfterSeconds = 8.f;
  // Stage orders whose id is a multiple of this get a visit.
  static constexpr int32_t kEveryStageOrders = 3;

 protected:
  void Update() override;

 private:
  // One step through an open sound popup: the music switch, the sound-effect switch, close.
  void AnswerPopup(SoundPopup& popup);

  float clock_ = 0.f;
  float tapIn_ = 0.f;
  int step_ = 0;
  Ref<SoundPopup> popup_;
};

}  // namespace af
