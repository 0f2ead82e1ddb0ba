#include "boot/ZnGameManager.h"

#include "base/Globals.h"

#include <clocale>
#include <locale>

#include "audio/ZnAudioManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "boot/BootTrace.h"
#include "boot/DebugService.h"
#include "boot/ServerTime.h"
#include "data/ZnDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/net/Reachability.h"
#include "services/GlobalParameter.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "ui/ErrorPopupManager.h"

namespace af {

ZnGameManager* GM::I() {
  return ZnGameManager::Instance();
}

namespace {
ServiceFactory& FactoryStorage() {
  static ServiceFactory factory;
  return factory;
}

template <class T>
std::shared_ptr<T> Make(const std::function<std::shared_ptr<T>()>& make) {
  return make ? make() : nullptr;
}
}  // namespace

void ZnGameManager::SetServiceFactory(ServiceFactory factory) {
  FactoryStorage() = std::move(factory);
}
ServiceFactory& ZnGameManager::Factory() {
  return FactoryStorage();
}

void ZnGameManager::Awake() {
  AwakeSingleton();
}

void ZnGameManager::SetTimeScale(float scale) {
  timeScale_ = scale;
  if (HasMasterCashe) Time::SetTimeScale(scale);
}

Routine ZnGameManager::InitSetting() {
  // Numbers and dates are written and read in the "en-US" form everywhere; the classic locale
  // formats numbers exactly so (a dot for decimals, no digit grouping).
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  if (!KeepLogOutput) Log::SetEnabled(false);

  co_await GD::I()->CopyDataFile();
  // The save file is readable from here: a development build's manual clock applies at once.
  DebugService::ApplyStoredManualDateTime();

  Time::SetTargetFrameRate(GlobalParameter::Fps);
  SetResolution();
  GD::I()->InitPlayerDAO();

  auto& f = Factory();
  auto& slots = Service::Slots();
  slots.Version = Make(f.Version);
  slots.Analytics = Make(f.Analytics);
  slots.GDPR = Make(f.GDPR);
  slots.Player = Make(f.Player);
  slots.Firebase = Make(f.Firebase);
  isSetting = true;
}

void ZnGameManager::SetResolution() {
  if (hasResolved_) return;
  hasResolved_ = true;
  auto size = Screen::CurrentSize();
  Screen::SetResolution(static_cast<int>(size.x * 0.75f), static_cast<int>(size.y * 0.75f), true);
}

Routine ZnGameManager::LoadMasterDataAsync(std::function<void()> failedCB) {
  if (!isSetting || IsInitialized) co_return;
  co_await Service::Analytics().RemoteConfigsReady();
  co_await Service::Firebase().RemoteConfigsReady();
  Service::Player().SetMasterEnv();
  DebugService::ApplyMasterEnv(GD::M().PlayerEntity.Value());
  bool failed = false;
  co_await GD::I()->LoadMasterData([&failed, failedCB = std::move(failedCB)] {
    failed = true;
    if (failedCB) failedCB();
  });
  // The data layer only stores the master; the caching step that fills the catalogue and makes
  // the services is the boot's.
  if (failed || HasMasterCashe) co_return;
  CasheData();
  IsInitialized = true;
  co_await WaitFrames(1);
}

void ZnGameManager::CasheData() {
  if (HasMasterCashe) return;
  BootTrace::Get().Step("caching");
  if (Service::Has(&ServiceSlots::Version)) Service::Version().RefreshAppVersion();
  GD::I()->CachePlayerData();
  GD::I()->CacheMasterData();

  // The constructors read the catalogue, so the services are made only after it is filled.
  auto& f = Factory();
  auto& slots = Service::Slots();
  slots.Player = Make(f.Player);
  slots.Param = Make(f.Param);
  slots.Word = Make(f.Word);
  slots.Ad = Make(f.Ad);
  slots.Analytics = Make(f.Analytics);
  slots.Review = Make(f.Review);
  slots.Push = Make(f.Push);
  slots.Skin = Make(f.Skin);
  slots.Stage = Make(f.Stage);
  slots.ABTest = Make(f.ABTest);
  slots.Shop = Make(f.Shop);
  slots.RewardItem = Make(f.RewardItem);

  HasMasterCashe = true;
  IsReboot = false;
  IsInMaintenance = false;
  Time::SetTimeScale(timeScale_);
  // The player's stored volumes apply from here on, not only after the first advert.
  if (auto* audio = GAM::I()) {
    const auto& p = GD::M().PlayerEntity.Peek();
    audio->SetBgmVolume(p.BgmVolume);
    audio->SetSEVolume(p.SeVolume);
  }
}

void ZnGameManager::Reboot() {
  IsInitialized = false;
  HasMasterCashe = false;
  IsReboot = true;
  isSetting = true;
}

}  // namespace af

namespace af {

Routine ZnGameManager::SyncServerTime(std::function<void()> failedCB) {
  // A failed request ends the wait too, so the caller never has to stop it.
  co_await ServerTime::GetServerTimeAsync(nullptr, std::move(failedCB));
}

}  // namespace af

namespace af {

void ZnGameManager::OnApplicationPause(bool pauseStatus) {
  if (!IsInitialized) return;
  Service::Push().DeleteLocalPush();
  auto* dm = GD::I();
  if (!dm || !dm->M().Store()) return;
  if (pauseStatus) {
    Service::Push().SetLocalPush();
    GD::M().SavePlayerData();
  } else if (Param("offline_playable") == 1.f) {
    Resume();
  }
}

void ZnGameManager::Resume() {
  if (!resumeRoutine.IsDone()) resumeRoutine.Stop();
  resumeRoutine = StartRoutine(OnResume());
}

Routine ZnGameManager::OnResume() {
  if (IsInMaintenance) co_return;
  auto* errors = ErrorPopupManager::Instance();
  if (!errors) co_return;
  if (Reachability::HasAnyReachability()) {
    errors->HideNetworkError();
  } else {
    // Each yes closes the popup and checks again, until a connection is back.
    errors->ShowNetworkError([this] { Resume(); });
  }
}

}  // namespace af
