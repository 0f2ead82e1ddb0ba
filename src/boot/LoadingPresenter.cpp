#include "boot/LoadingPresenter.h"

#include <memory>

#include "base/Globals.h"
#include "base/Service.h"
#include "base/ZnTimeUtil.h"
#include "boot/BootTrace.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "outside/AttManager.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/Reachability.h"
#include "services/GlobalSceneName.h"
#include "services/GlobalWord.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "ui/CommonPopup.h"
#include "ui/ConfirmationOfTermsPopup.h"
#include "ui/ErrorPopupManager.h"
#include "ui/GDPRConfigPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {

void LoadingPresenter::Start() {
  StartRoutine(LoadingAppAsync());
}

Routine LoadingPresenter::LoadingAppAsync() {
  auto& trace = BootTrace::Get();
  trace.Reset();
  auto* gm = GM::I();

  // 1. Settings.
  trace.Step("settings");
  co_await gm->InitSetting();
  // A store that cannot be opened is never created or overwritten: the boot stops here.
  if (auto error = GD::I()->StoreError(); !error.empty()) {
    trace.Step("store_error");
    trace.SetStoppedAt("store_error");
    ShowStoreErrorPopup();
    co_return;
  }

  // 2. Terms of service, in GDPR time zones only.
  trace.Step("terms");
  co_await ShowConfirmationOfTermsPopup();

  // 3. Tracking consent.
  trace.Step("tracking");
  co_await AttManager::I()->ShowAttPopup();

  // 4. Outside SDKs and the master data; the caching step runs inside the master load.
  trace.Step("master");
  Service::Firebase().InitFirebaseSDK();
  Service::Analytics().InitAnalyticsSDK();
  Service::Analytics().SendEvent("LaunchApp");
  co_await gm->LoadMasterDataAsync([this] { OnMasterDownloadFailed(); });

  // 5.
  trace.Step("master_loaded");
  Service::Analytics().SendEvent("CompleteDownloadingMaster");

  // 6. Version gate: an app below the minimum version goes no further.
  trace.Step("version_gate");
  if (Service::Version().IsForceUpdateAppVersion()) {
    co_await ShowForceUpdateAppPopup();
    co_return;
  }

  // 7. Start-up bookkeeping.
  trace.Step("bookkeeping");
  GD::M().PlayerEntity.Value().GameStartedAt = ZnTimeUtil::GetNow();
  Service::Ad().LoadAdOnBoot();
  Service::Analytics().IncreaseAppStartCount();
  SetTenjin();
  Service::Push().DeleteLocalPush();
  Service::Push().SetSubscribe(true);
  if (Service::Skin().GetPlayerSkinListCount() == 1) {
    // A new player owns only the initial row of the skin table: give the default skin and item.
    const int32_t id = Service::Param().GetParamInt("default_skin_id");
    Service::Skin().CreatePlayerSkin(id);
    Service::Player().SetPlayerSkinId(id);
    const int32_t item = Service::Param().GetParamInt("default_item_id");
    Service::Skin().CreatePlayerSkin(item);
    Service::Player().SetPlayerItemId(item);
  }

  // 8. Data sharing, in GDPR time zones only.
  trace.Step("data_sharing");
  co_await ShowGDPRConfigPopup();

  // The ad network learns the player's data-sharing choice once it is known.
  Service::Ad().SetUserConsent(Service::Player().IsShareMyData());

  // 9. Network check, then the game.
  trace.Step("network_check");
  if (Reachability::HasAnyReachability()) {
    trace.Step("load_ingame");
    trace.SetCompleted(true);
    SceneManager::LoadScene(std::string(GlobalSceneName::InGame));
  } else {
    trace.SetStoppedAt("no_network");
    if (auto* errors = ErrorPopupManager::Instance()) errors->ShowNetworkError([] { Application::Quit(); });
  }
}

Routine LoadingPresenter::ShowConfirmationOfTermsPopup() {
  if (!Service::GDPR().IsGDPRTimeZone() || Service::Player().IsAgreeServiceTerms()) co_return;
  auto* popup = ZnPopupManager::Instance()->Create<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup);
  if (!popup) co_return;
  auto agreed = std::make_shared<bool>(false);
  popup->YesEvent.Append([agreed] {
    Service::Player().SetAgreeServiceTerms(true);
    *agreed = true;
  });
  popup->Show();
  co_await WaitUntil(agreed);
}

Routine LoadingPresenter::ShowGDPRConfigPopup() {
  if (!Service::GDPR().IsGDPRTimeZone() || Service::Player().IsShareMyData()) co_return;
  auto* popup = ZnPopupManager::Instance()->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup);
  if (!popup) co_return;
  // At the first start only the yes button, there once sharing is on, leads on.
  popup->HideCloseBtn();
  auto consented = std::make_shared<bool>(false);
  popup->YesEvent.Append([consented] { *consented = true; });
  popup->Show();
  co_await WaitUntil(consented);
}

Routine LoadingPresenter::ShowForceUpdateAppPopup() {
  BootTrace::Get().Step("force_update_popup");
  BootTrace::Get().SetStoppedAt("force_update");
  auto* popup = ZnPopupManager::Instance()->Create<CommonPopup>(Popup::Common);
  if (popup) {
    popup->Init(std::string(GlobalWord::ForceUpdateTitle), std::string(GlobalWord::ForceUpdateDesc));
    // The popup stays: a yes tap only opens the store page, and may be repeated.
    popup->YesEvent.Replace(
        [] { UrlOpener::OpenURL(GD::M().VersionEntity.ForceUpdateLinkAndroid.value_or("")); });
    popup->Show();
  }
  co_await WaitUntil([] { return false; });
}

Routine LoadingPresenter::ShowOfflinePopup() {
  auto* popup = ZnPopupManager::Instance()->Create<CommonPopup>(Popup::Common);
  if (popup) {
    popup->Init(std::string(GlobalWord::FailDownloadMasterdataTitle),
                std::string(GlobalWord::FailDownloadMasterdataWord));
    popup->YesEvent.Append([] { Application::Quit(); });
    popup->Show();
  }
  co_await WaitUntil([] { return false; });
}

void LoadingPresenter::OnMasterDownloadFailed() {
  BootTrace::Get().Step("offline_popup");
  BootTrace::Get().SetStoppedAt("offline");
  StartRoutine(ShowOfflinePopup());
  StopAllRoutines();
}

void LoadingPresenter::ShowStoreErrorPopup() {
  auto* popup = ZnPopupManager::Instance()->Create<CommonPopup>(Popup::Common);
  if (!popup) return;
  popup->Init(std::string(GlobalWord::FailDownloadMasterdataTitle), "The save data could not be opened.");
  popup->YesEvent.Append([] { Application::Quit(); });
  popup->Show();
}

void LoadingPresenter::SetTenjin() {
  auto& make = ZnGameManager::Factory().Attribution;
  if (!make) return;
  auto sdk = make();
  if (!sdk) return;
  // Connected twice in a row, as the attribution setup has always done.
  sdk->Connect(GlobalWord::TENJIN_API_KEY);
  sdk->Connect(GlobalWord::TENJIN_API_KEY);
}

}  // namespace af
