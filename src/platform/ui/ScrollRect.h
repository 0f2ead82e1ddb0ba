#pragma once
// A horizontally paged scroll view: its Content child is dragged sideways and, on release, snaps to
// the nearest page (or the next one after a quick swipe). Children outside the viewport are clipped.
// Page n sits at Content.AnchoredPosition.x = -n * page width.
// With Vertical on it is a plain list instead: Content (anchored at the top) is dragged up and down,
// or moved by the mouse wheel over the view, and stays between its top at the view's top and its
// bottom at the view's bottom; there are no pages.
#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace af {

class ScrollRect : public Selectable {
 public:
  // A scroll view neither shrinks nor darkens while dragged.
  ScrollRect() {
    PressedScale = 1.f;
    PressedColor = NormalColor;
  }

  Ref<RectTransform> Content;
  // Width of one page in canvas units (0: the viewport's width).
  float PageWidth = 0.f;
  int PageCount = 1;
  float SnapSeconds = 0.25f;
  bool Vertical = false;
  // Canvas units one wheel step moves a vertical list.
  float WheelStep = 120.f;

  int CurrentPage() const { return page_; }
  // Scrolls to `page` (clamped), animated unless `immediate`.
  void GoToPage(int page, bool immediate = false);
  // A vertical list's offset: how far its content is moved up (0 = top), and the largest offset.
  float VerticalOffset() const;
  float MaxVerticalOffset() const;
  void SetVerticalOffset(float offset);
  Subject<int>& OnPageChanged() { return onPageChanged_; }
  void OnPointerDown(Vector2 canvasPoint) override;
  void OnPointerDrag(Vector2 canvasPoint) override;
  void OnPointerUp(Vector2 canvasPoint, bool inside) override;

 protected:
  void Update() override;

 private:
  float Width() const;
  float ContentX() const;
  void SetContentX(float x);

  int page_ = 0;
  bool dragging_ = false;
  float downX_ = 0.f;
  float downContentX_ = 0.f;
  double downTime_ = 0.0;
  bool snapping_ = false;
  float snapFrom_ = 0.f;
  float snapTo_ = 0.f;
  float snapT_ = 0.f;
  Subject<int> onPageChanged_;
};

}  // namespace af
