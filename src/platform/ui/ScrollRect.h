#pragma once
// A horizontally paged scroll view: its Content child is dragged sideways and, on release, snaps to
// the nearest page (or the next one after a quick swipe). Children outside the viewport are clipped.
#include "platform/core/Ref.h"
#include "platform/core/Subject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace af {

class ScrollRect : public Selectable {
 public:
  Ref<RectTransform> Content;
  // Width of one page in canvas units (0: the viewport's width).
  float PageWidth = 0.f;
  int PageCount = 1;
  float SnapSeconds = 0.25f;

  int CurrentPage() const { return page_; }
  // Scrolls to `page` (clamped), animated unless `immediate`.
  void GoToPage(int page, bool immediate = false);
  Subject<int>& OnPageChanged() { return onPageChanged_; }
  void OnPointerDown(Vector2 canvasPoint) override;
  void OnPointerDrag(Vector2 canvasPoint) override;
  void OnPointerUp(Vector2 canvasPoint, bool inside) override;

 private:
  int page_ = 0;
  Subject<int> onPageChanged_;
};

}  // namespace af
