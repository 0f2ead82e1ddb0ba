#pragma once
// The panel of the nest's map sign: back to the stage before for a rewarded video (not on the first
// stage, and not while an earlier stage is being replayed), or on to the next stage once it is open
// (at once while replaying: that leads back to the newest stage). Its title tells at what progress
// the next stage opens, and reads "NextStage" once it has.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace af {

class Button;
class SlidePanel;
class Text;
class Transform;

class MapPopup : public Component {
 public:
  Ref<Button> _closeBtn;
  Ref<Button> _prevBtn;
  Ref<Button> _nextBtn;
  Ref<Text> _title;
  Ref<SlidePanel> _slide;
  // The stage numbers drawn on the panel's little map: before, now, after.
  Ref<Text> _prevStage;
  Ref<Text> _thisStage;
  Ref<Text> _nextStage;

  static MapPopup* Build(Transform& parent);

  // Once per scene: the buttons, what they may do on this stage, and the title.
  void Init();
  void Show();
  // Slides the panel away; ends when it is gone.
  Routine Hide();
  void UnlockNextStage();

  void OnClickPrev();
  void OnClickNext();

 private:
  bool videoPending_ = false;
};

}  // namespace af
