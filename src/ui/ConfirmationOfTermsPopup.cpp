/*
 * Keeps the yes button of the terms popup in step with the agree-to-all switch, and opens the
 * terms and privacy pages. Awake applies the switch's present state and then follows its changes.
 */
#include "ui/ConfirmationOfTermsPopup.h"

#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/GlobalWord.h"
#include "ui/InputInterval.h"

namespace af {

void ConfirmationOfTermsPopup::Awake() {
  BasePopup::Awake();
  SetLabel(_description, std::string(Description));
  auto& d = Disposables();
  d.Add(af::InputInterval::OnClick(_termsOfUseBtn.Get(), InputInterval, [this] { OnClickTermsOfUse(); }));
  d.Add(af::InputInterval::OnClick(_privacyPolicyUseBtn.Get(), InputInterval,
                                   [this] { OnClickPrivacyPolicy(); }));
  if (auto* toggle = _agreeAllToggle.Get()) {
    // The subscription reports changes only, so the starting state is applied by hand; otherwise a
    // switch that starts off would leave yes usable until it was first moved.
    FollowAgreeAll(toggle->IsOn());
    d.Add(toggle->OnValueChanged().Subscribe([this](const bool& on) { FollowAgreeAll(on); }));
  } else {
    // Without the switch there is nothing to agree with: the popup could never be left.
    FollowAgreeAll(true);
  }
}

void ConfirmationOfTermsPopup::FollowAgreeAll(bool isOn) {
  if (auto* yes = _yesBtn.Get()) yes->SetInteractable(isOn);
}

void ConfirmationOfTermsPopup::OnClickTermsOfUse() {
  UrlOpener::OpenURL(GlobalWord::TermsURL);
}

void ConfirmationOfTermsPopup::OnClickPrivacyPolicy() {
  UrlOpener::OpenURL(GlobalWord::PrivacyPolicyURL);
}

}  // namespace af
