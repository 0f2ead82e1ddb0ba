#pragma once
// The autoplay bot's part in the skin system. In the game scene it plays the box game as a player
// would (opens boxes while keys last, takes both video retries, closes it and the award dialog) and,
// once the skin screen's unlock has something to give, goes there with an empty load (once for each
// stage order reached, since the session that comes back starts over from the stored progress). In the skin
// screen it unlocks the next leader skin (or item), which wears it, and goes back to the game.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class AutoplayBot;
class SelectBoxPopup;

class SkinBot : public Component {
 public:
  // A thumb's pace between two taps, and the moment a player takes to look at a screen.
  static constexpr float kTapInterval = 0.4f;
  static constexpr float kLookSeconds = 1.f;
  // The session plays this long before the bot thinks of the skin screen.
  static constexpr float kVisitAfterSeconds = 5.f;
  // Video retries the bot asks for in one box game (two can succeed), and the wait between two.
  static constexpr int kRetryAttempts = 6;
  static constexpr float kRetrySeconds = 2.f;

  // Whether the skin screen's unlock buttons have something to give.
  static bool CanUnlock();

 protected:
  void Update() override;

 private:
  void InGame(float dt);
  void Skin(float dt);
  // True while a box game or an award dialog is up (the bot answers it).
  bool AnswerBoxGame(float dt);

  float clock_ = 0.f;
  float tapIn_ = 0.f;
  float popupSeen_ = 0.f;
  bool visited_ = false;
  int step_ = 0;
  Ref<SelectBoxPopup> game_;
  int retries_ = 0;
};

}  // namespace af
