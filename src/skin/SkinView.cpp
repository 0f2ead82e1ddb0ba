/*
 * Lays out the skin screen and switches its grid between three kinds of entry. Build creates the
 * controls, then Init stores the cell action, opens the normal tab and connects the tabs. Every
 * tab change goes through ShowTab, which recolours the panel, cuts the service's list into pages,
 * hands them to the scroll view and turns to the page of the given entry. The tab on show is
 * remembered in shown_, which decides whether a request to refresh an unlock button has any
 * effect.
 */
#include "skin/SkinView.h"

#include <string>
#include <vector>

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SkinService.h"
#include "services/WordService.h"
#include "skin/SkinScrollView.h"
#include "skin/SkinTabButton.h"
#include "skin/SkinWidgets.h"
#include "util/ZnUtil.h"

namespace af {

namespace w = skin_widgets;

namespace {

constexpr float kTabsY = -200.f;
constexpr float kTabGap = 330.f;
constexpr float kPanelY = -610.f;

// Tab colours are kept as text in the word table, so they are looked up by key and converted at
// each call.
Color WordColor(std::string_view key) {
  return ZnUtil::GetColorFromCode(Service::Word().GetWord(key));
}

// A tab is 120 high, so its bottom edge is 60 below kTabsY. The mark's centre is 78 below and its
// height 16, which leaves a gap of 10 between them.
GameObject* UnderLine(Transform& parent, float x) {
  RectTransform* line = w::Rect("UnderOutLine", &parent, {x, kTabsY - 78.f}, {250.f, 16.f});
  w::Fill(*line, w::kBrown, 8.f)->RaycastTarget = false;
  return &line->GetGameObject();
}

void SetShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

SkinView* SkinView::Build(Transform& canvas) {
  RectTransform* root = w::Rect("SkinView", &canvas, {0.f, 0.f}, {0.f, 0.f});
  // The zero size given above is only a placeholder; the root takes its extent from the canvas.
  root->StretchToParent();
  auto* view = root->GetGameObject().AddComponent<SkinView>();
  Transform* t = &root->GetTransform();

  // Below the wallet, which the popup manager keeps at the top.
  Button* back =
      w::CaptionButton("BackButton", t, "\xE2\x80\xB9 Back", w::kRed, {-390.f, 640.f}, {240.f, 116.f});
  view->BackBtn = Ref<Button>(back);

  // Both unlock buttons share one spot. ShowTab leaves at most one of them visible: the skin
  // button on the normal tab, the item button on the item tab, neither on the special tab.
  view->UnlockSkinBtn = Ref<Button>(w::CaptionButton("UnlockSkinButton", t, "New skin \xC2\xB7 FREE",
                                                     w::kGreen, {0.f, -60.f}, {620.f, 130.f}));
  view->UnlockItemBtn = Ref<Button>(w::CaptionButton("UnlockItemButton", t, "New item \xC2\xB7 FREE",
                                                     w::kPurple, {0.f, -60.f}, {620.f, 130.f}));

  view->_normalTabBtn =
      Ref<SkinTabButton>(SkinTabButton::Build("NormalTab", *t, "Skins", {-kTabGap, kTabsY}));
  view->_specialTabBtn = Ref<SkinTabButton>(SkinTabButton::Build("SpecialTab", *t, "Special", {0.f, kTabsY}));
  view->_itemTabBtn = Ref<SkinTabButton>(SkinTabButton::Build("ItemTab", *t, "Items", {kTabGap, kTabsY}));
  view->_normalUnderOutLine = Ref<GameObject>(UnderLine(*t, -kTabGap));
  view->_specialUnderOutLine = Ref<GameObject>(UnderLine(*t, 0.f));
  view->_itemUnderOutLine = Ref<GameObject>(UnderLine(*t, kTabGap));

  RectTransform* panel = w::Rect("ScrollPanel", t, {0.f, kPanelY}, {1050.f, 730.f});
  view->_scrollPanel = Ref<Image>(w::Fill(*panel, w::kBlue, 48.f, 8.f));
  // The grid has the panel's centre but is its sibling, so retinting the panel leaves the grid
  // alone.
  view->_scrollView = Ref<SkinScrollView>(SkinScrollView::Build(*t, {0.f, kPanelY}));
  return view;
}

void SkinView::Init(const SkinEntity& skin, SkinCell::OnClick changeSkinAction) {
  // Stored before the first tab is drawn, because ShowTab copies this action into each page it
  // makes; pages drawn earlier would carry an empty one.
  _changeSkinAction = std::move(changeSkinAction);
  UpdateNormalSkinView(skin);
  Ref<SkinView> self(this);
  // A copy, so the tab listeners do not depend on the caller's reference after Init returns.
  const SkinEntity opened = skin;
  if (SkinTabButton* tab = _normalTabBtn.Get())
    tab->Init(
        [self, opened] {
          if (SkinView* v = self.Get()) v->UpdateNormalSkinView(opened);
        },
        WordColor("normal_skin_tab_color_code"), WordColor("normal_skin_text_color_code"));
  if (SkinTabButton* tab = _specialTabBtn.Get())
    tab->Init(
        [self, opened] {
          if (SkinView* v = self.Get()) v->UpdateSpecialSkinView(opened);
        },
        WordColor("special_skin_tab_color_code"), WordColor("special_skin_text_color_code"));
  if (SkinTabButton* tab = _itemTabBtn.Get())
    tab->Init(
        [self, opened] {
          if (SkinView* v = self.Get()) v->UpdateItemView(opened);
        },
        WordColor("item_tab_color_code"), WordColor("item_text_color_code"));
  ShowGachaBtn();
}

void SkinView::UpdateNormalSkinView(const SkinEntity& skin) {
  ShowTab(SkinType::Normal, skin);
}
void SkinView::UpdateSpecialSkinView(const SkinEntity& skin) {
  ShowTab(SkinType::Special, skin);
}
void SkinView::UpdateItemView(const SkinEntity& skin) {
  ShowTab(SkinType::Item, skin);
}

void SkinView::ShowTab(SkinType type, const SkinEntity& skin) {
  // Set first, since ShowGachaBtn and ShowItemGachaBtn at the end of this method compare against
  // it.
  shown_ = type;
  const char* colour = type == SkinType::Normal    ? "normal_skin_tab_color_code"
                       : type == SkinType::Special ? "special_skin_tab_color_code"
                                                   : "item_tab_color_code";
  if (Image* panel = _scrollPanel.Get()) panel->TintColor = WordColor(colour);
  if (GameObject* line = _normalUnderOutLine.Get()) line->SetActive(type == SkinType::Normal);
  if (GameObject* line = _specialUnderOutLine.Get()) line->SetActive(type == SkinType::Special);
  if (GameObject* line = _itemUnderOutLine.Get()) line->SetActive(type == SkinType::Item);

  const std::vector<SkinEntity> list = Service::Skin().GetSkinTypeList(type);
  std::vector<SkinData> pages;
  // Each step takes one page's worth of entries. The last page may be shorter, and an empty list
  // yields no pages at all.
  for (size_t i = 0; i < list.size(); i += SkinList::kCellsPerPage) {
    SkinData page;
    page.OnClick = _changeSkinAction;
    for (size_t k = i; k < list.size() && k < i + SkinList::kCellsPerPage; ++k)
      page.SkinList.push_back(list[k]);
    pages.push_back(std::move(page));
  }
  SkinScrollView* scroll = _scrollView.Get();
  // The pages must be in place before SelectCell below, which needs the new page count and dots.
  if (scroll) scroll->UpdateData(std::move(pages));

  // First set by tab alone; the calls at the end then hide the button again if its gacha has
  // nothing to offer.
  SetShown(UnlockItemBtn, type == SkinType::Item);
  SetShown(UnlockSkinBtn, type == SkinType::Normal);
  // The page of the entry; an entry of another tab (index -1) gives page 0.
  int index = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Id == skin.Id) index = static_cast<int>(i);
  // Integer division turns the position into a page: index kCellsPerPage - 1 is still on page 0,
  // and index kCellsPerPage is the first on page 1.
  if (scroll) scroll->SelectCell(index < 0 ? 0 : index / SkinList::kCellsPerPage);
  if (type == SkinType::Normal) ShowGachaBtn();
  if (type == SkinType::Item) ShowItemGachaBtn();
}

// Does nothing while another tab is on show, so a caller can refresh after an unlock without
// making the button appear on the wrong tab.
void SkinView::ShowGachaBtn() {
  if (shown_ == SkinType::Normal)
    SetShown(UnlockSkinBtn, Service::Skin().GetGachaSkin(SkinType::Normal).has_value());
}

void SkinView::ShowItemGachaBtn() {
  if (shown_ == SkinType::Item)
    SetShown(UnlockItemBtn, Service::Skin().GetGachaSkin(SkinType::Item).has_value());
}

}  // namespace af
