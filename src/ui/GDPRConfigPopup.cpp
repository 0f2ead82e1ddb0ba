/*
 * Runs the data-settings popup around one stored choice, whether the player shares data. Awake
 * reads that choice, sets the switch and the controls that depend on it, then subscribes and
 * builds the partner rows. Later changes of the switch go through one handler that stores the
 * value and refreshes the same controls.
 */
#include "ui/GDPRConfigPopup.h"

#include <string>

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "ui/GDPRService.h"
#include "ui/InputInterval.h"
#include "ui/PartnerLinkCell.h"
#include "ui/ZnResource.h"

namespace af {

namespace {

constexpr float kRowGap = 16.f;
// On and Off describe the delete button, not the sharing switch: the red text belongs to sharing
// off, when the button can be pressed.
const Color kDeleteTextOn{0.85f, 0.24f, 0.24f, 1.f};
const Color kDeleteTextOff{0.62f, 0.64f, 0.68f, 1.f};

}  // namespace

void GDPRConfigPopup::Awake() {
  BasePopup::Awake();
  const bool share = Service::Player().IsShareMyData();
  // The stored choice is put on the switch before anyone listens, so it is not taken for a change;
  // the controls that follow the switch start from it too.
  if (auto* toggle = _shareMyDataToggle.Get()) toggle->SetIsOnWithoutNotify(share);
  ShowSharing(share);

  auto& d = Disposables();
  d.Add(af::InputInterval::OnClick(_deleteAllMyDataBtn.Get(), InputInterval,
                                   [this] { OnClickDeleteAllMyData(); }));
  if (auto* toggle = _shareMyDataToggle.Get())
    d.Add(
        toggle->OnValueChanged().Subscribe([this](const bool& on) { OnShareMyDataToggleValueChanged(on); }));
  SetPartnerLinkList();
}

void GDPRConfigPopup::OnClickDeleteAllMyData() {
  Service::GDPR().OpenDeleteAllMyDataMailer();
}

void GDPRConfigPopup::OnShareMyDataToggleValueChanged(bool isOn) {
  Service::Player().SetShareMyData(isOn);
  ShowSharing(isOn);
}

// Yes and delete are opposites: with sharing on, yes is visible and delete is greyed out; with
// sharing off, yes is gone, the disable image shows and delete works.
void GDPRConfigPopup::ShowSharing(bool isOn) {
  SetButtonVisible(_yesBtn, isOn);
  if (auto* image = _disableImageObject.Get()) image->SetActive(!isOn);
  if (auto* del = _deleteAllMyDataBtn.Get()) del->SetInteractable(!isOn);
  if (auto* text = _deleteAllMyDataBtnText.Get()) text->TintColor = isOn ? kDeleteTextOff : kDeleteTextOn;
}

// Meant to run once per popup, as Awake does: rows and cells_ are only added to, so another call
// would append a second set.
void GDPRConfigPopup::SetPartnerLinkList() {
  auto* content = _scrollViewContent.Get();
  if (!content) return;
  const std::string path = std::string(ResourcesData::PopupPath) + "/GDPR/PartnerLinkCell";
  float top = 0.f;
  for (const auto& link : Service::GDPR().PartnerLinks()) {
    GameObject* row = ZnResource::Instantiate(path, LoadType::BuildIn, &content->GetTransform());
    auto* cell = row ? row->GetComponentInChildren<PartnerLinkCell>(true) : nullptr;
    // All rows come from the same template path, so the first failure ends the loop.
    if (!cell) {
      Log::Error("the partner-link row " + path + " cannot be made");
      return;
    }
    cell->Init(link.Title, link.Url);
    cells_.emplace_back(cell);
    // The rows stack downwards from the top of the content, in list order.
    if (auto* rect = row->GetComponent<RectTransform>()) {
      rect->AnchoredPosition.y = -top;
      // With rows 100 high, the first sits at 0 and the second at -116, and top ends at 232.
      top += rect->SizeDelta.y + kRowGap;
    }
  }
  // The gap after the last row is taken off again, so those two rows give a content height of 216.
  // Without rows the template's height stays.
  if (auto* rect = content->GetComponent<RectTransform>(); rect && top > 0.f)
    rect->SizeDelta.y = top - kRowGap;
}

}  // namespace af
