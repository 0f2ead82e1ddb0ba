/*
 * Gives offer panels their common cycle: AdoptFrame once, then for each showing BeginShowing,
 * Offer for each way to pay, LayoutOffer, and EndShowing. Click handlers live for one showing
 * only. The showing_ counter changes at both ends of a showing, so a video that reports late can
 * be told apart from one that belongs to the panel as it is now.
 */
#include "progression/OfferPanel.h"

#include "ingame/hud/SlidePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/SessionLinks.h"

namespace af {

void OfferPanel::AdoptFrame(const field_panels::Frame& frame, const char* videoCaption) {
  _slide = Ref<SlidePanel>(frame.Slide);
  _closeBtn = Ref<Button>(frame.Close);
  const field_panels::Offer offer =
      field_panels::BuildOffer(frame.Rect->GetTransform(), videoCaption, kButtonRowY);
  _rewardBtn = Ref<Button>(offer.Video);
  _diamondBtn = Ref<Button>(offer.Diamond);
  _diamondText = Ref<Text>(offer.Price);
  _freeBtn = Ref<Button>(offer.Free);
}

void OfferPanel::BeginShowing() {
  ++showing_;
  // A request from an earlier showing no longer blocks this one; its callbacks will find another
  // count.
  videoPending_ = false;
  handlers_.Dispose();
  for (Button* b : {_freeBtn.Get(), _rewardBtn.Get(), _diamondBtn.Get()})
    if (b) b->GetGameObject().SetActive(false);
  if (Button* b = _closeBtn.Get()) b->GetGameObject().SetActive(true);
  // Undoes the lock that AskVideo leaves on the buttons after a watched video.
  SetPressable(true);
}

void OfferPanel::EndShowing() {
  ++showing_;
  videoPending_ = false;
  handlers_.Dispose();
  if (SlidePanel* slide = _slide.Get()) slide->Hide();
}

// Reveals the button and wires it for this showing. It must come after BeginShowing, which would
// hide the button and drop the handler, and before LayoutOffer, which places only active buttons.
void OfferPanel::Offer(const Ref<Button>& button, std::function<void()> onClick) {
  Button* b = button.Get();
  if (!b) return;
  b->GetGameObject().SetActive(true);
  handlers_.Add(b->OnClick().Subscribe([onClick = std::move(onClick)] { onClick(); }));
}

void OfferPanel::OnClose(std::function<void()> onClick) {
  if (Button* b = _closeBtn.Get())
    handlers_.Add(b->OnClick().Subscribe([onClick = std::move(onClick)] { onClick(); }));
}

void OfferPanel::LayoutOffer() {
  field_panels::LayoutRow({_rewardBtn.Get(), _diamondBtn.Get(), _freeBtn.Get()}, kButtonRowY, kButtonGap);
}

// Locks the buttons and asks for a video. `watched` is called even if the panel has moved on, so
// the reward can still be given. For example, a video asked for in showing 5 and reported after
// EndShowing made it 6 calls watched(false). Only when the component is gone is it not called.
void OfferPanel::AskVideo(std::function<void(bool stillShowing)> watched) {
  if (videoPending_) return;
  videoPending_ = true;
  SetPressable(false);
  const uint64_t showing = showing_;
  Ref<OfferPanel> self(this);
  session_links::RequestRewardVideo(
      [self, showing, watched = std::move(watched)] {
        OfferPanel* p = self.Get();
        if (!p) return;
        const bool stillShowing = p->showing_ == showing;
        // In a later showing the flag may belong to a newer request, so it is left alone.
        if (stillShowing) p->videoPending_ = false;
        watched(stillShowing);
      },
      [self, showing] {
        OfferPanel* p = self.Get();
        if (!p || p->showing_ != showing) return;
        // No video: the panel stays as it was.
        p->videoPending_ = false;
        p->SetPressable(true);
      });
}

void OfferPanel::SetPressable(bool pressable) {
  for (Button* b : {_freeBtn.Get(), _rewardBtn.Get(), _diamondBtn.Get(), _closeBtn.Get()})
    if (b) b->SetInteractable(pressable);
}

}  // namespace af
