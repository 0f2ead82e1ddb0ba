#pragma once
// What the reward-item and trolley panels share: a field panel whose row offers a thing for a
// rewarded video, for diamonds or free, with a close button. One video is asked at a time; while it
// plays nothing else on the panel takes a press. A watched video always gives what it was watched
// for, also when the panel was closed or opened for something else meanwhile; a failed one only
// makes the panel pressable again if it still shows what the video was asked for.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "progression/FieldPanelWidgets.h"

namespace af {

class Button;
class SlidePanel;
class Text;

class OfferPanel : public Component {
 public:
  static constexpr float kButtonRowY = -30.f;
  static constexpr float kButtonGap = 40.f;

  Ref<Button> _freeBtn;
  Ref<Button> _rewardBtn;
  Ref<Button> _diamondBtn;
  Ref<Text> _diamondText;
  Ref<Button> _closeBtn;
  Ref<SlidePanel> _slide;

  SlidePanel* Panel() { return _slide.Get(); }
  // A video asked from this showing has not answered yet.
  bool IsVideoPending() const { return videoPending_; }

 protected:
  // Takes the frame's slide and close button and builds the offer row in it.
  void AdoptFrame(const field_panels::Frame& frame, const char* videoCaption);
  // A new showing: the handlers of the last one gone, the offer hidden, every button pressable.
  void BeginShowing();
  // The showing is over: its handlers and any late video answer are dropped, the panel slides away.
  void EndShowing();
  // Shows `button` and makes a press run `onClick` for this showing.
  void Offer(const Ref<Button>& button, std::function<void()> onClick);
  void OnClose(std::function<void()> onClick);
  // Places the shown offer buttons side by side.
  void LayoutOffer();
  // Asks for a rewarded video; `watched` runs once it was watched, told whether the panel still
  // shows what it was asked for.
  void AskVideo(std::function<void(bool stillShowing)> watched);

 private:
  void SetPressable(bool pressable);

  uint64_t showing_ = 0;
  bool videoPending_ = false;
  CompositeDisposable handlers_;
};

}  // namespace af
