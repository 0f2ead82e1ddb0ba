/*
 * Shows skin entries as pages laid side by side in a scroller, with a dot for each page and an
 * arrow at either side. UpdateData rebuilds the pages and dots from a new set, and SelectCell then
 * jumps to a page and paints the marks, so callers use them in that order. Arrow clicks move only
 * the scroller; its page-change signal leads back to UpdateSelection, which keeps dots and arrows
 * in step. LateUpdate tells each page where it lies in the view.
 */
#include "skin/SkinScrollView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "skin/SkinWidgets.h"

namespace af {

namespace w = skin_widgets;

namespace {

constexpr float kDotSize = 34.f;
constexpr float kDotGap = 22.f;
constexpr Color kDotOff{0.62f, 0.62f, 0.62f, 1.f};

Button* Arrow(const char* name, Transform& parent, const char* glyph, float x) {
  Button* button = w::CaptionButton(name, &parent, glyph, w::kBrown, {x, 0.f}, {84.f, 120.f});
  if (Text* caption = w::CaptionOf(*button)) caption->FontSize = 70.f;
  return button;
}

}  // namespace

SkinScrollView* SkinScrollView::Build(Transform& parent, Vector2 position) {
  RectTransform* root = w::Rect("SkinScrollView", &parent, position, {kPageWidth, kPageHeight + 90.f});
  auto* view = root->GetGameObject().AddComponent<SkinScrollView>();
  Transform* t = &root->GetTransform();

  // The root is 670 high, so its edges lie at 335 and -335. Raised by 45, the viewport runs from
  // 335 down to -245, which leaves a strip of 90 below it for the dots at -280.
  RectTransform* viewport = w::Rect("Viewport", t, {0.f, 45.f}, {kPageWidth, kPageHeight});
  // The scroller takes the presses that no cell takes, and the drags that leave a cell.
  viewport->GetGameObject().AddComponent<Image>()->TintColor = {0, 0, 0, 0};
  auto* scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
  RectTransform* content =
      w::Rect("Content", &viewport->GetTransform(), {0.f, 0.f}, {kPageWidth, kPageHeight});
  scroll->Content = Ref<RectTransform>(content);
  scroll->PageWidth = kPageWidth;
  view->scroller = Ref<ScrollRect>(scroll);

  RectTransform* dots = w::Rect("PageGroup", t, {0.f, -(kPageHeight / 2.f) + 10.f}, {kPageWidth, 60.f});
  view->_pageGroup = Ref<GameObject>(&dots->GetGameObject());
  view->_prevBtn = Ref<Button>(Arrow("PrevPage", *t, "\xE2\x80\xB9", -kPageWidth / 2.f + 10.f));
  view->_nextBtn = Ref<Button>(Arrow("NextPage", *t, "\xE2\x80\xBA", kPageWidth / 2.f - 10.f));
  return view;
}

void SkinScrollView::Start() {
  if (ScrollRect* s = scroller.Get()) {
    // The listeners hold a Ref and look the view up at each call, so a signal that arrives after
    // the view has gone does nothing.
    Ref<SkinScrollView> self(this);
    Disposables().Add(s->OnPageChanged().Subscribe([self](const int& page) {
      if (SkinScrollView* v = self.Get()) v->UpdateSelection(page);
    }));
  }
  Ref<SkinScrollView> self(this);
  if (Button* prev = _prevBtn.Get())
    Disposables().Add(prev->OnClick().Subscribe([self] {
      SkinScrollView* v = self.Get();
      // The target needs no range check here, because UpdateSelection hides this arrow on page 0
      // and the other one on the last page.
      if (v && v->scroller) v->scroller->GoToPage(v->CurrentPage() - 1);
    }));
  if (Button* next = _nextBtn.Get())
    Disposables().Add(next->OnClick().Subscribe([self] {
      SkinScrollView* v = self.Get();
      if (v && v->scroller) v->scroller->GoToPage(v->CurrentPage() + 1);
    }));
}

void SkinScrollView::UpdateData(std::vector<SkinData> pages) {
  pages_ = std::move(pages);
  ScrollRect* s = scroller.Get();
  RectTransform* content = s ? s->Content.Get() : nullptr;
  // The pages of the last tab go; a new tab draws its own.
  for (auto& list : lists_)
    if (SkinList* l = list.Get()) {
      // Hidden at once, so the old page is out of sight whenever Destroy takes effect.
      l->GetGameObject().SetActive(false);
      World::Get().Destroy(&l->GetGameObject());
    }
  lists_.clear();
  for (size_t i = 0; i < pages_.size() && content; ++i) {
    SkinList* list = SkinList::Build(content->GetTransform(), kPageWidth, kPageHeight);
    // Page i starts i page widths to the right: 0, 960, 1920. LateUpdate relies on the same
    // spacing.
    if (auto* rect = list->GetGameObject().GetComponent<RectTransform>())
      rect->AnchoredPosition = {static_cast<float>(i) * kPageWidth, 0.f};
    list->UpdateContent(pages_[i]);
    lists_.emplace_back(list);
  }
  // An empty tab still counts as one page for the scroller, while PageCount() gives 0 and no dot
  // is made.
  if (s) s->PageCount = std::max(1, static_cast<int>(pages_.size()));

  if (GameObject* group = _pageGroup.Get()) {
    for (Transform* child : group->GetTransform().Children()) World::Get().Destroy(&child->GetGameObject());
    _pageList.clear();
    // The row is centred on the group. Three pages give a span of 3 * 56 - 22 = 146, so the dots
    // sit at -73 + 17 = -56, then 0 and 56.
    const float span = static_cast<float>(pages_.size()) * (kDotSize + kDotGap) - kDotGap;
    for (size_t i = 0; i < pages_.size(); ++i) {
      RectTransform* dot =
          w::Rect("PageDot", &group->GetTransform(),
                  {-span / 2.f + kDotSize / 2.f + static_cast<float>(i) * (kDotSize + kDotGap), 0.f},
                  {kDotSize, kDotSize});
      Image* image = w::Fill(*dot, kDotOff, 0.f, 4.f);
      image->ImageShape = Image::Shape::Circle;
      // Fill makes its image take touches; a dot is only a mark, so that is undone.
      image->RaycastTarget = false;
      _pageList.emplace_back(image);
    }
  }
}

void SkinScrollView::SelectCell(int page) {
  if (ScrollRect* s = scroller.Get()) s->GoToPage(page, true);
  // Painted directly rather than left to the page-change signal: the dots may have just been made
  // in grey, and the jump may land on the page already current.
  UpdateSelection(CurrentPage());
}

void SkinScrollView::UpdateSelection(int page) {
  for (size_t i = 0; i < _pageList.size(); ++i)
    if (Image* dot = _pageList[i].Get()) dot->TintColor = static_cast<int>(i) == page ? w::kWhite : kDotOff;
  // A single page, or none, hides both arrows. With three pages, page 0 shows only the next arrow,
  // page 1 both, and page 2 only the previous one, since 2 + 1 < 3 fails.
  const bool many = pages_.size() > 1;
  if (Button* prev = _prevBtn.Get()) prev->GetGameObject().SetActive(many && page > 0);
  if (Button* next = _nextBtn.Get()) next->GetGameObject().SetActive(many && page + 1 < PageCount());
}

int SkinScrollView::CurrentPage() const {
  const ScrollRect* s = scroller.Get();
  return s ? s->CurrentPage() : 0;
}

// An index outside the built pages gives null instead of reading past the list.
SkinList* SkinScrollView::Page(int page) const {
  return page >= 0 && page < static_cast<int>(lists_.size()) ? lists_[static_cast<size_t>(page)].Get()
                                                             : nullptr;
}

// Cells whose object is switched off are left out, so a page can add fewer cells than it holds.
std::vector<SkinCell*> SkinScrollView::Cells() const {
  std::vector<SkinCell*> cells;
  for (const auto& list : lists_)
    if (SkinList* l = list.Get())
      for (const auto& cell : l->_skinCells)
        if (SkinCell* c = cell.Get(); c && c->GetGameObject().ActiveSelf()) cells.push_back(c);
  return cells;
}

void SkinScrollView::LateUpdate() {
  // Each page's place in the view, 0.5 in the middle, scrubs its animation.
  const ScrollRect* s = scroller.Get();
  const RectTransform* content = s ? s->Content.Get() : nullptr;
  if (!content) return;
  for (size_t i = 0; i < lists_.size(); ++i)
    if (SkinList* l = lists_[i].Get()) {
      // The distance from the middle in page widths. With the content at -960, page 0 gets -1,
      // page 1 gets 0 and page 2 gets 1, which become 0, 0.5 and 1 in the next line.
      const float offset = (content->AnchoredPosition.x + static_cast<float>(i) * kPageWidth) / kPageWidth;
      l->UpdatePosition(0.5f + 0.5f * offset);
    }
}

}  // namespace af
