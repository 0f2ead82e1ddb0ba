#include "boot/ZnGameManager.h"

#include <clocale>
#include <locale>

#include "boot/BootTrace.h"
#include "boot/Globals.h"
#include "audio/ZnAudioManager.h"
#include "boot/Service.h"
#include "platform/net/Reachability.h"
#include "services/ParameterService.h"
#include "ui/ErrorPopupManager.h"
#include "boot/ServerTime.h"
#include "data/ZnDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "services/GlobalParameter.h"

namespace af {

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

void ZnGameManager::SetServiceFactory(ServiceFactory factory) { FactoryStorage() = std::move(factory); }
ServiceFactory& ZnGameManager::Factory() { return FactoryStorage(); }

void ZnGameManager::Awake() { AwakeSingleton(); }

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

  Time::SetTargetFrameRate(GlobalParameter::Fps);
  SetResolution();
  GD::I()->InitPlayerDAO();

  auto& f = Factory();
  VersionService = Make(f.Version);
  AnalyticsService = Make(f.Analytics);
  GDPRService = Make(f.GDPR);
  PlayerService = Make(f.Player);
  FirebaseService = Make(f.Firebase);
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
  co_await Service::Analytics()->RemoteConfigsReady();
  co_await Service::Firebase()->RemoteConfigsReady();
  Service::Player()->SetMasterEnv();
  co_await GD::I()->LoadMasterData(std::move(failedCB));
}

void ZnGameManager::CasheData() {
  if (HasMasterCashe) return;
  BootTrace::Get().Step("caching");
  if (VersionService) VersionService->RefreshAppVersion();
  GD::I()->CachePlayerData();
  GD::I()->CacheMasterData();

  // The constructors read the catalogue, so the services are made only after it is filled.
  auto& f = Factory();
  PlayerService = Make(f.Player);
  ParameterService = Make(f.Param);
  WordService = Make(f.Word);
  AdService = Make(f.Ad);
  AnalyticsService = Make(f.Analytics);
  ReviewService = Make(f.Review);
  PushService = Make(f.Push);
  SkinService = Make(f.Skin);
  StageService = Make(f.Stage);
  ABTestService = Make(f.ABTest);
  ShopService = Make(f.Shop);
  RewardItemService = Make(f.RewardItem);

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
  if (auto* push = Service::Push()) push->DeleteLocalPush();
  auto* dm = GD::I();
  if (!dm || !dm->M().Store()) return;
  if (pauseStatus) {
    if (auto* push = Service::Push()) push->SetLocalPush();
    GD::M().SavePlayerData();
  } else if (Service::Param() && Service::Param()->GetParam("offline_playable") == 1.f) {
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
