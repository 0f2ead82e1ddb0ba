// The upgrade popup, its tabs and cells laid out in code, as a prefab would hold them.
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerTab.h"
#include "progression/ProgressionWidgets.h"
#include "progression/TrolleyTab.h"
#include "progression/UpgradeCell.h"
#include "progression/UpgradePopup.h"
#include "progression/WorkerTab.h"

namespace af {

namespace w = progression_widgets;

namespace {

constexpr float kWidth = 940.f;
constexpr float kCellHeight = 230.f;

// The tabs share one rectangle in the window and lie on top of each other, so the popup must keep
// no more than one active.
template <class TabT>
TabT* BuildTab(const char* name, Transform& window) {
  RectTransform* rect = w::Rect(name, &window, {0.f, -90.f}, {kWidth, 900.f});
  return rect->GetGameObject().AddComponent<TabT>();
}

// The dot is a child of the tab button, not of the tab, so it can still show while its tab is
// inactive. It is built active, and the tab keeps the returned reference.
Ref<GameObject> Badge(Button& tabButton) {
  RectTransform* dot = w::Rect("Noti", &tabButton.GetTransform(), {110.f, 45.f}, {40.f, 40.f});
  Image* image = w::Panel(*dot, {1.f, 0.2f, 0.2f, 1.f}, 0.f, 4.f);
  image->ImageShape = Image::Shape::Circle;
  image->OutlineColor = {1, 1, 1, 1};
  return Ref<GameObject>(&dot->GetGameObject());
}

}  // namespace

// Rows are 230 + 24 = 254 apart and run downwards: index 0 sits at y = 250, index 1 at -4 and
// index 2 at -258. A fourth row would land at -512, outside the tab's 900 height.
UpgradeCell* UpgradeCell::Build(const char* name, Transform& tab, int index) {
  RectTransform* rect =
      w::Rect(name, &tab, {0.f, 250.f - index * (kCellHeight + 24.f)}, {kWidth - 80.f, kCellHeight});
  w::Panel(*rect, {0.97f, 0.94f, 0.86f, 1.f}, 36.f, 4.f);
  auto* cell = rect->GetGameObject().AddComponent<UpgradeCell>();
  Transform* t = &rect->GetTransform();
  // Title and bar are 560 wide around x = -130, so they end at 150; the buttons start at 300 - 120
  // = 180, which leaves a gap of 30.
  Text* title = w::Label("Title", t, "", 50.f, w::kOutline, {-130.f, 55.f}, {560.f, 70.f});
  title->Alignment = Text::Align::MiddleLeft;
  cell->_titleText = Ref<Text>(title);

  RectTransform* barBack = w::Rect("Bar", t, {-130.f, -35.f}, {560.f, 56.f});
  w::Panel(*barBack, w::kBarBack, 20.f, 3.f);
  RectTransform* fill = w::Rect("Fill", &barBack->GetTransform(), {0.f, 0.f}, {560.f, 56.f});
  // Stretching ties the fill to the bar's area; its visible length then comes from FillAmount,
  // which starts at 0 for an empty bar.
  fill->StretchToParent();
  Image* fillImage = w::Panel(*fill, {1.f, 0.702f, 0.f, 1.f}, 20.f);  // #FFB300
  fillImage->FillAmount = 0.f;
  cell->_progress = Ref<Image>(fillImage);
  // Covers the same area as the bar and is created empty; the cell keeps it as the parent for
  // separators.
  RectTransform* seps = w::Rect("Separation", &barBack->GetTransform(), {0.f, 0.f}, {560.f, 56.f});
  cell->_separationRoot = Ref<RectTransform>(seps);

  Button* coin = w::RoundButton("UpgradeButton", t, "", w::kGreen, {300.f, -22.f}, {240.f, 120.f});
  cell->_upgradeButton = Ref<Button>(coin);
  if (Text* caption = w::CaptionOf(*coin)) cell->_coinText = Ref<Text>(caption);
  // Takes exactly the place and size of the coin button, so the two must not be active together.
  // The coin button is the one shown at first.
  Button* video =
      w::RoundButton("RewardButton", t, "\xE2\x96\xB6 FREE", w::kPurple, {300.f, -22.f}, {240.f, 120.f});
  cell->_rewardButton = Ref<Button>(video);
  video->GetGameObject().SetActive(false);

  // Sits just above the buttons: its lower edge is at 66 - 20 = 46, their upper edge at -22 + 60 =
  // 38. It starts hidden, like the video button.
  RectTransform* tag = w::Rect("PriceTag", t, {300.f, 66.f}, {240.f, 40.f});
  RectTransform* coinMark = w::Rect("Coin", &tag->GetTransform(), {-70.f, 0.f}, {34.f, 34.f});
  Image* mark = w::Panel(*coinMark, {0.62f, 0.6f, 0.55f, 1.f}, 0.f, 3.f);
  mark->ImageShape = Image::Shape::Circle;
  Text* price = w::Label("Price", &tag->GetTransform(), "", 36.f, {0.42f, 0.42f, 0.42f, 1.f}, {30.f, 0.f},
                         {150.f, 40.f});
  price->Alignment = Text::Align::MiddleLeft;
  cell->_priceTag = Ref<GameObject>(&tag->GetGameObject());
  cell->_priceTagText = Ref<Text>(price);
  tag->GetGameObject().SetActive(false);
  return cell;
}

// The index given to each cell sets its row from the top, the same order in which Cells() lists
// them.
WorkerTab* WorkerTab::Build(Transform& window, Button& tabButton) {
  auto* tab = BuildTab<WorkerTab>("WorkerTab", window);
  tab->_numberUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("MinionsCell", tab->GetTransform(), 0));
  tab->_scaleUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("SizeCell", tab->GetTransform(), 1));
  tab->_animationUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("MuscleCell", tab->GetTransform(), 2));
  tab->_workerNoti = Badge(tabButton);
  return tab;
}

// Two cells fill rows 0 and 1; the space of the third row stays free.
PlayerTab* PlayerTab::Build(Transform& window, Button& tabButton) {
  auto* tab = BuildTab<PlayerTab>("PlayerTab", window);
  tab->_speedUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("SpeedCell", tab->GetTransform(), 0));
  tab->_capacityUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("CapacityCell", tab->GetTransform(), 1));
  tab->_playerNoti = Badge(tabButton);
  return tab;
}

// The cell names repeat those of the Player tab, which does no harm here because cells are reached
// through the stored references, not by name.
TrolleyTab* TrolleyTab::Build(Transform& window, Button& tabButton) {
  auto* tab = BuildTab<TrolleyTab>("TrolleyTab", window);
  tab->_speedUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("SpeedCell", tab->GetTransform(), 0));
  tab->_capacityUpgradeCell = Ref<UpgradeCell>(UpgradeCell::Build("CapacityCell", tab->GetTransform(), 1));
  tab->_trolleyNoti = Badge(tabButton);
  return tab;
}

// Works from the outside in, since each part needs its parent's transform.
UpgradePopup* UpgradePopup::Build(Transform& canvas) {
  RectTransform* panel = w::Rect("UpgradePopup", &canvas, {0.f, UpgradePopup::kHiddenY}, {0.f, 0.f});
  panel->StretchToParent();
  // Set again after stretching, so the panel ends at kHiddenY whatever position StretchToParent
  // leaves.
  panel->AnchoredPosition = {0.f, UpgradePopup::kHiddenY};
  auto* popup = panel->GetGameObject().AddComponent<UpgradePopup>();

  RectTransform* window = w::Rect("Window", &panel->GetTransform(), {0.f, -120.f}, {kWidth, 1260.f});
  w::Panel(*window, w::kWindow, 56.f, 8.f);
  Transform* wt = &window->GetTransform();
  // The top edge is at 540 + 80 = 620, 10 below the window's top at 630, and 8 stay free on each
  // side.
  RectTransform* header = w::Rect("Header", wt, {0.f, 540.f}, {kWidth - 16.f, 160.f});
  w::Panel(*header, w::kHeader, 48.f);
  Text* title = w::Label("Title", &header->GetTransform(), "Upgrade", 72.f, w::kOutline, {0.f, 0.f},
                         {kWidth - 220.f, 150.f});
  popup->_titleText = Ref<Text>(title);
  // Centred at x = 410, y = 600, the button reaches up to 655 and so stands 25 above the window's
  // edge.
  Button* close = w::RoundButton("CloseButton", wt, "X", {0.95f, 0.3f, 0.3f, 1.f}, {kWidth / 2 - 60.f, 600.f},
                                 {110.f, 110.f});
  popup->_closeBtn = Ref<Button>(close);

  // The three tab buttons start in the colour UpdateCurrentTab gives to unselected ones (#23B7F5
  // is 35, 183, 245 of 255). Centres 300 apart and a width of 270 leave gaps of 30.
  Button* workerBtn = w::RoundButton("WorkerButton", wt, "Worker", {0.137f, 0.718f, 0.961f, 1.f},
                                     {-300.f, 400.f}, {270.f, 100.f});
  Button* playerBtn = w::RoundButton("PlayerButton", wt, "Player", {0.137f, 0.718f, 0.961f, 1.f},
                                     {0.f, 400.f}, {270.f, 100.f});
  Button* trolleyBtn = w::RoundButton("TrolleyButton", wt, "Trolley", {0.137f, 0.718f, 0.961f, 1.f},
                                      {300.f, 400.f}, {270.f, 100.f});
  popup->_workerBtn = Ref<Button>(workerBtn);
  popup->_playerBtn = Ref<Button>(playerBtn);
  popup->_trolleyBtn = Ref<Button>(trolleyBtn);

  // The buttons must exist before the tabs, as each tab hangs its badge on its own button.
  popup->_workerTab = Ref<WorkerTab>(WorkerTab::Build(*wt, *workerBtn));
  popup->_playerTab = Ref<PlayerTab>(PlayerTab::Build(*wt, *playerBtn));
  popup->_trolleyTab = Ref<TrolleyTab>(TrolleyTab::Build(*wt, *trolleyBtn));
  panel->GetGameObject().SetActive(false);
  return popup;
}

}  // namespace af
