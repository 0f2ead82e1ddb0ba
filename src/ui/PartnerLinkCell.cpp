/*
 * Keeps a caption and an address from Init and, on a filtered tap, opens the address if it passes
 * the https check.
 */
#include "ui/PartnerLinkCell.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GDPRService.h"
#include "ui/InputInterval.h"

namespace af {

void PartnerLinkCell::Awake() {
  // The af:: is needed because the field InputInterval hides the class here. _url is read at the
  // tap, so Init may run later.
  Disposables().Add(af::InputInterval::OnClick(_linkBtn.Get(), InputInterval, [this] { OnClickLink(); }));
}

void PartnerLinkCell::Init(std::string title, std::string url) {
  if (auto* t = _btnText.Get()) t->Value = std::move(title);
  _url = std::move(url);
}

bool PartnerLinkCell::OnClickLink() {
  if (!GDPRService::IsSecureWebAddress(_url)) {
    Log::Warn("a partner link that is not an https address was not opened");
    return false;
  }
  return UrlOpener::OpenURL(_url);
}

}  // namespace af
