/*
 * Fills the labels of a template popup and shows the buttons that get a caption. The Init
 * overloads build on each other: four texts call three, three call two, and two call the virtual
 * Init() before any label is set.
 */
#include "ui/CommonPopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace af {

void CommonPopup::Init(std::string title, std::string desc) {
  Init();
  Title = std::move(title);
  Desc = std::move(desc);
  SetLabel(_title, Title);
  SetLabel(_description, Desc);
}

void CommonPopup::Init(std::string title, std::string desc, std::string yes) {
  Init(std::move(title), std::move(desc));
  YesCaption = std::move(yes);
  SetLabel(_yesTxt, YesCaption);
  SetButtonVisible(_yesBtn, true);
}

void CommonPopup::Init(std::string title, std::string desc, std::string yes, std::string no) {
  Init(std::move(title), std::move(desc), std::move(yes));
  NoCaption = std::move(no);
  SetLabel(_noTxt, NoCaption);
  SetButtonVisible(_noBtn, true);
  // With a yes and a no the close button goes, which leaves the player those two answers. Yes
  // moves only when both buttons exist; otherwise it keeps its template position.
  HideCloseBtn();
  // Two buttons share the bottom row: no on the left, yes on the right.
  if (auto* yes = _yesBtn.Get(); yes && _noBtn.Get())
    if (auto* rect = yes->GetGameObject().GetComponent<RectTransform>()) rect->AnchoredPosition.x = 200.f;
}

void CommonPopup::HideCloseBtn() {
  SetButtonVisible(_closeBtn, false);
}

}  // namespace af
