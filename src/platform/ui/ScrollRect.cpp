/*
 * Moves a Content rectangle under the pointer, either sideways by pages or up and down as a
 * clamped list. A press records the pointer and content positions, drags place the content
 * relative to that record, and a release in paged mode picks a page and hands it to GoToPage.
 * GoToPage starts a snap that Update then plays frame by frame. The content's AnchoredPosition is
 * the only store of the scroll position, so code that moves it directly scrolls the view.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace af {

namespace {
// A release this soon after the press that moved at least this share of a page turns the page
// even though the content has not crossed the half-page point.
constexpr double kSwipeSeconds = 0.35;
constexpr float kSwipeShare = 0.08f;
}  // namespace

float ScrollRect::Width() const {
  if (PageWidth > 0) return PageWidth;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  return rect ? rect->LocalRect().width : 0.f;
}

float ScrollRect::ContentX() const {
  RectTransform* content = Content.Get();
  return content ? content->AnchoredPosition.x : 0.f;
}

void ScrollRect::SetContentX(float x) {
  if (RectTransform* content = Content.Get()) content->AnchoredPosition.x = x;
}

void ScrollRect::GoToPage(int page, bool immediate) {
  // Treating a PageCount below 1 as 1 keeps the upper bound at 0 or more, which std::clamp needs.
  page = std::clamp(page, 0, std::max(PageCount, 1) - 1);
  const bool changed = page != page_;
  page_ = page;
  const float target = -static_cast<float>(page) * Width();
  // A snap starts only with a positive SnapSeconds, because Update divides by it.
  if (immediate || SnapSeconds <= 0) {
    snapping_ = false;
    SetContentX(target);
  } else {
    snapping_ = true;
    snapFrom_ = ContentX();
    snapTo_ = target;
    snapT_ = 0.f;
  }
  // Sent last, so a subscriber already sees the new page and target, though an animated scroll has
  // yet to run. Going to the current page snaps back without a notification.
  if (changed) onPageChanged_.OnNext(page_);
}

float ScrollRect::VerticalOffset() const {
  RectTransform* content = Content.Get();
  return content ? content->AnchoredPosition.y : 0.f;
}

float ScrollRect::MaxVerticalOffset() const {
  RectTransform* content = Content.Get();
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!content || !rect) return 0.f;
  // Content 900 high in a view of 600 can move up by 300; content shorter than the view gives 0
  // and stays at the top.
  return std::max(0.f, content->LocalRect().height - rect->LocalRect().height);
}

void ScrollRect::SetVerticalOffset(float offset) {
  if (RectTransform* content = Content.Get())
    content->AnchoredPosition.y = std::clamp(offset, 0.f, MaxVerticalOffset());
}

void ScrollRect::OnPointerDown(Vector2 canvasPoint) {
  Selectable::OnPointerDown(canvasPoint);
  if (!IsInteractableInHierarchy()) return;
  dragging_ = true;
  // Grabbing the content stops a running snap, otherwise Update would keep pulling it away from
  // the finger.
  snapping_ = false;
  // In vertical mode downX_ and downContentX_ hold the y values.
  downX_ = Vertical ? canvasPoint.y : canvasPoint.x;
  downContentX_ = Vertical ? VerticalOffset() : ContentX();
  downTime_ = Time::UnscaledTime();
}

void ScrollRect::OnPointerDrag(Vector2 canvasPoint) {
  if (!dragging_) return;
  RectTransform* content = Content.Get();
  if (!content) return;
  // Canvas units to the content's own units (the view may be scaled).
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (Vertical) {
    const float scale = rect ? rect->Space().scale.y : 1.f;
    // Measured from the press rather than the last event, so clamping builds up no drift. At a
    // view scale of 0.5, a finger moving 30 canvas units up raises the offset by 60.
    SetVerticalOffset(downContentX_ + (canvasPoint.y - downX_) / (scale != 0 ? scale : 1.f));
    return;
  }
  const float scale = rect ? rect->Space().scale.x : 1.f;
  float x = downContentX_ + (canvasPoint.x - downX_) / (scale != 0 ? scale : 1.f);
  // Past the first and last page the content follows the finger at a third of its pace.
  const float minX = -static_cast<float>(std::max(PageCount, 1) - 1) * Width();
  if (x > 0) x /= 3.f;
  // With three pages of 300, minX is -600, so a raw x of -690 becomes -630.
  if (x < minX) x = minX + (x - minX) / 3.f;
  SetContentX(x);
}

void ScrollRect::OnPointerUp(Vector2 canvasPoint, bool inside) {
  Selectable::OnPointerUp(canvasPoint, inside);
  if (!dragging_) return;
  dragging_ = false;
  if (Vertical) return;
  const float width = Width();
  if (width <= 0) return;
  const float moved = ContentX() - downContentX_;
  const int startPage = page_;
  // Rounds to the nearest page: at a width of 300, content at -160 gives 0.53 and so page 1.
  int target = static_cast<int>(std::lround(-ContentX() / width));
  const bool quick = Time::UnscaledTime() - downTime_ <= kSwipeSeconds;
  // Applies only when rounding stayed on the starting page, so a long fast drag does not turn an
  // extra page. At a width of 300 a move of 24 is enough; moving left goes forward. A step beyond
  // either end is clamped by GoToPage.
  if (target == startPage && quick && std::fabs(moved) >= kSwipeShare * width) target += moved < 0 ? 1 : -1;
  GoToPage(target);
}

void ScrollRect::Update() {
  Selectable::Update();
  if (Vertical) {
    // The wheel moves the list under the mouse; the offset is kept in range as the content changes.
    const float wheel = Input::WheelDelta();
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(*this);
    // A positive wheel value lowers the offset, towards the top: two steps of 120 take an offset
    // of 300 to 60.
    if (wheel != 0.f && rect && canvas &&
        rect->WorldRect().Contains(canvas->ScreenToCanvas(Input::PointerPosition(0))))
      SetVerticalOffset(VerticalOffset() - wheel * WheelStep);
    else
      SetVerticalOffset(VerticalOffset());
    return;
  }
  if (!snapping_) return;
  // snapT_ is the elapsed share of SnapSeconds; it is capped for the position so that a long frame
  // cannot overshoot the target.
  snapT_ += Time::UnscaledDeltaTime() / SnapSeconds;
  const float t = std::min(snapT_, 1.f);
  SetContentX(snapFrom_ + (snapTo_ - snapFrom_) * Evaluate(Ease::OutCubic, t));
  if (snapT_ >= 1.f) snapping_ = false;
}

}  // namespace af
