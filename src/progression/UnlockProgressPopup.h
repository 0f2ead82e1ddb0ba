#pragma once
// The short popup of a progress reward: a small window with the reward's icon and text that scales
// open, stays a moment and scales shut on the wall clock, then the wallet shows the new balance.
// Overlapping rewards share it; a later one overwrites the icon and text.
#include <string>

#include "base/SharedEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace af {

class Image;
class RectTransform;
class Text;
class Transform;

class UnlockProgressPopup : public Component {
 public:
  Ref<RectTransform> _window;
  Ref<Image> _unlockProgressPopupIcon;
  Ref<Text> _iconGlyph;
  Ref<Text> _unlockProgressPopupText;

  static UnlockProgressPopup* Build(Transform& canvas);

  // Waits `waitSeconds`, then opens with the kind's icon and `text`, holds and closes, on the
  // parameters' durations.
  void Play(ProgressRewardType type, const std::string& text, float waitSeconds);
  // Opens at once and stays open (screenshots, tests).
  void ShowNow(ProgressRewardType type, const std::string& text);
  float Scale() const;
  const std::string& ShownText() const;
  int Plays() const { return plays_; }

 private:
  void SetContent(ProgressRewardType type, const std::string& text);
  Routine Run(ProgressRewardType type, std::string text, float waitSeconds);
  int plays_ = 0;
};

}  // namespace af
