#include "outside/ads/AdService.h"

#include <algorithm>
#include <cmath>

#include "audio/ZnAudioManager.h"
#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/ZnTimeUtil.h"
#include "data/ZnDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TimerManager.h"

namespace af {

namespace {
// A parameter read as whole seconds; NaN and out-of-range values give 0.
int64_t Seconds(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::clamp(v, -2147483648.f, 2147483520.f));
}
void AdLog(const std::string& text) {
  Log::Info("[AdService] " + text);
}
}  // namespace

class AdService::Banner : public ZnAbstractAd {
 public:
  Banner(IAdNetwork& n, bool enabled) : network_(n), enabled_(enabled) {}
  void LoadAd(const std::string& id) {
    if (!enabled_) return;
    AdUnitId = id;
    network_.CreateBanner(id);
  }
  bool Show() override {
    if (!enabled_) return false;
    if (WillShow) WillShow();
    network_.ShowBanner(AdUnitId);
    IsShow = true;
    return true;
  }
  void Hide() override {
    if (!enabled_ || !IsShow) return;
    network_.HideBanner(AdUnitId);
    IsShow = false;
  }
  bool IsMasterEnabled() override { return enabled_; }

 private:
  IAdNetwork& network_;
  bool enabled_;
};

// The interstitial and the video share their loading: one advert loading or loaded at a time, a
// new load after each close or display failure, and a growing wait after each failed load.
class FullScreenLoader {
 public:
  int retryAttempt = 0;
  Disposable retryTimer;
  void Loaded(std::function<void()>& onLoaded) {
    retryAttempt = 0;
    if (auto fn = std::exchange(onLoaded, nullptr)) fn();
  }
  void LoadFailed(std::function<void()>& onFailedToLoad, std::function<void()> reload) {
    ++retryAttempt;
    retryTimer = TimerManager::Default().Timer(AdService::RetryDelay(retryAttempt), std::move(reload), true);
    if (auto fn = std::exchange(onFailedToLoad, nullptr)) fn();
  }
};

class AdService::Interstitial : public ZnAbstractAd {
 public:
  Interstitial(IAdNetwork& n, std::function<void(AdsType)> report)
      : network_(n), report_(std::move(report)) {}
  FullScreenLoader loader;
  void LoadAd(const std::string& id) {
    AdUnitId = id;
    network_.LoadInterstitial(id);
  }
  bool Show() override {
    if (!network_.IsInterstitialReady(AdUnitId)) return false;
    if (WillShow) WillShow();
    if (report_) report_(AdsType::Interstitial);
    IsShow = true;
    network_.ShowInterstitial(AdUnitId);
    return true;
  }
  void Hide() override {}

 private:
  IAdNetwork& network_;
  std::function<void(AdsType)> report_;
};

class AdService::Video : public ZnAbstractAd {
 public:
  Video(IAdNetwork& n, std::function<void(AdsType)> report) : network_(n), report_(std::move(report)) {}
  FullScreenLoader loader;
  void LoadAd(const std::string& id) {
    AdUnitId = id;
    network_.LoadRewarded(id);
  }
  bool Show() override {
    if (!network_.IsRewardedReady(AdUnitId)) return false;
    if (WillShow) WillShow();
    if (report_) report_(AdsType::Reward);
    network_.ShowRewarded(AdUnitId);
    IsShow = true;
    return true;
  }
  void Hide() override {}

 private:
  IAdNetwork& network_;
  std::function<void(AdsType)> report_;
};

AdService::AdService(IAdNetwork& network, AdServiceDeps deps) : network_(network), deps_(std::move(deps)) {
  const bool bannerOn = deps_.GetParam && deps_.GetParam("max_banner_ad_enabled") == 1.f;
  banner_ = std::make_unique<Banner>(network_, bannerOn);
  interstitial_ = std::make_unique<Interstitial>(network_, deps_.SendShowAds);
  video_ = std::make_unique<Video>(network_, deps_.SendShowAds);

  // The network has one listener: this service's replaces any earlier one, so after a reboot no
  // advert object of the old service answers.
  AdNetworkListener l;
  l.Started = [this] {
    IsMaxInitialized = true;
    SetUserConsent(GD::M().PlayerEntity.Peek().IsShareMyData);
    network_.SetIsAgeRestrictedUser(false);
    banner_->LoadAd(GetSdkId("max_banner_id"));
    interstitial_->LoadAd(GetSdkId("max_interstitial_id"));
    video_->LoadAd(GetSdkId("max_video_ad_id"));
  };
  l.InterstitialLoaded = [this](const std::string&) {
    interstitial_->loader.Loaded(interstitial_->OnLoaded);
  };
  l.InterstitialLoadFailed = [this](const std::string&, int) {
    interstitial_->loader.LoadFailed(interstitial_->OnFailedToLoad,
                                     [this] { interstitial_->LoadAd(interstitial_->AdUnitId); });
  };
  l.InterstitialDisplayFailed = [this](const std::string&, int) {
    interstitial_->IsShow = false;
    interstitial_->LoadAd(interstitial_->AdUnitId);
    if (auto fn = std::exchange(interstitial_->OnFailed, nullptr)) fn();
  };
  l.InterstitialHidden = [this](const std::string&) {
    interstitial_->IsShow = false;
    interstitial_->LoadAd(interstitial_->AdUnitId);
    if (auto fn = interstitial_->OnClosed) fn();
  };
  l.RewardedLoaded = [this](const std::string&) { video_->loader.Loaded(video_->OnLoaded); };
  l.RewardedLoadFailed = [this](const std::string&, int) {
    video_->loader.LoadFailed(video_->OnFailedToLoad, [this] { video_->LoadAd(video_->AdUnitId); });
  };
  l.RewardedDisplayFailed = [this](const std::string&, int) {
    video_->IsShow = false;
    video_->LoadAd(video_->AdUnitId);
    if (auto fn = std::exchange(video_->OnFailed, nullptr)) fn();
  };
  l.RewardedHidden = [this](const std::string&) {
    video_->IsShow = false;
    if (auto fn = video_->OnVideoAdClosed) fn();
    video_->LoadAd(video_->AdUnitId);
  };
  l.RewardReceived = [this](const std::string&, const std::string&, int) {
    if (auto fn = video_->OnVideoAdSucceeded) fn();
  };
  network_.SetListener(std::move(l));
}

AdService::~AdService() {
  network_.SetListener({});
  if (muted_) Restore();
}

float AdService::RetryDelay(int failures) {
  return std::pow(2.f, static_cast<float>(std::min(6, failures)));
}
int AdService::InterstitialRetryAttempt() const {
  return interstitial_->loader.retryAttempt;
}
int AdService::VideoRetryAttempt() const {
  return video_->loader.retryAttempt;
}

void AdService::LoadAdOnBoot() {
  network_.SetSdkKey(GetSdkId("max_sdk_key"));
  network_.Initialize();
}

std::string AdService::GetSdkId(std::string_view key) const {
  for (const auto& row : GD::M().SdkIdsList)
    if (row.Keyword && *row.Keyword == key) return row.Android.value_or("");
  return {};
}

void AdService::SetUserConsent(bool shareMyData) {
  network_.SetHasUserConsent(shareMyData);
}

void AdService::ShowBannerBottom(std::function<void()>) {
  if (deps_.DebugRemoveAds && deps_.DebugRemoveAds()) return;
  if (IsMaxInitialized) banner_->Show();
}
void AdService::HideBannerBottom() {
  banner_->Hide();
}

bool AdService::CanShowFullScreenAd() {
  if (!ShouldShowFullScreenAd) return false;
  ShouldShowFullScreenAd = false;
  if (deps_.DebugRemoveAds && deps_.DebugRemoveAds()) return false;
  const int64_t now = ZnTimeUtil::GetNow();
  const auto& p = GD::M().PlayerEntity.Peek();
  auto param = [this](std::string_view k) { return deps_.GetParam ? deps_.GetParam(k) : 0.f; };
  if (p.GameStartedAt > 0 && now < p.GameStartedAt + Seconds(param("fullscreen_ad_show_game_start_time")))
    return false;
  if (p.LastFullScreenAdWatchedAt > 0 &&
      now < p.LastFullScreenAdWatchedAt + Seconds(param("fullscreen_ad_interval")))
    return false;
  const int b = Random::Default().Range(1, 99);
  return static_cast<float>(b) / 100.f <= param("fullscreen_ad_rate");
}

void AdService::Mute() {
  muted_ = true;
  if (auto* audio = GAM::I()) audio->SetMuted(true);
  // Haptics are held back in memory; the player's stored switch is never touched.
  if (auto* vibe = ZnVibrateManager::Instance()) vibe->SetSuppressed(true);
}

void AdService::Restore() {
  muted_ = false;
  // The player's volumes come back with the sound; when the game ends during an advert the data
  // manager may already be gone, and there is nothing left to play.
  if (auto* audio = ZnAudioManager::Instance(); audio && GD::I()) {
    const auto& p = GD::M().PlayerEntity.Peek();
    audio->SetMuted(false);
    audio->SetBgmVolume(p.BgmVolume);
    audio->SetSEVolume(p.SeVolume);
  }
  if (auto* vibe = ZnVibrateManager::Instance()) vibe->SetSuppressed(false);
}

bool AdService::IsFullScreenAdShowing() const {
  return interstitial_->IsShow || video_->IsShow;
}

void AdService::ShowFullScreenAd(std::function<void()> callback, std::function<void()> onWillShow) {
  // One advert at a time: while another is on screen none is shown, and the request is kept for later.
  if (!IsFullScreenAdShowing() && CanShowFullScreenAd()) {
    interstitial_->WillShow = [this, onWillShow] {
      Mute();
      if (onWillShow) onWillShow();
    };
    interstitial_->OnClosed = [this, callback] {
      Restore();
      GD::M().PlayerEntity.Value().LastFullScreenAdWatchedAt = ZnTimeUtil::GetNow();
      if (callback) callback();
    };
    interstitial_->OnFailed = [this, callback] {
      Restore();
      if (callback) callback();
    };
    if (interstitial_->Show()) return;
  }
  if (callback) callback();
}

void AdService::ShowRewardVideoAd(std::function<void()> onSuccess, std::function<void()> onFailed,
                                  std::function<void()> onWillShow) {
  if (IsMaxInitialized && IsFullScreenAdShowing()) {
    // Another advert is on screen (an interstitial came first, or this video is still playing): this
    // request fails now rather than wait for an outcome that would never come, and the advert on
    // screen keeps its own request.
    AdLog("rewarded video asked for while another advert is showing");
    if (onFailed) onFailed();
    return;
  }
  // A request still open when the next one comes ends as failed, so every request has exactly one
  // outcome; after that its late events see a newer id and stay silent.
  if (auto supersede = std::exchange(supersede_, nullptr)) supersede();
  const uint64_t id = ++requestId_;
  struct Request {
    bool started = false, done = false;
  };
  auto req = std::make_shared<Request>();
  auto current = [this, id] { return id == requestId_; };
  auto finish = [this, req, current] {
    if (current() && muted_) Restore();
  };
  auto fail = [req, current, onFailed, finish] {
    if (req->done || !current()) return;
    req->done = true;
    finish();
    if (onFailed) onFailed();
  };

  supersede_ = [req, onFailed] {
    if (req->done) return;
    req->done = true;
    if (onFailed) onFailed();
  };

  const float timeout = deps_.GetParam ? deps_.GetParam("reward_video_ad_result_timeout") : 0.f;
  _timeoutDisposable = TimerManager::Default().Timer(
      std::isfinite(timeout) ? std::max(0.f, timeout) : 0.f,
      [req, fail] {
        if (!req->started) fail();
      },
      true);
  if (!IsMaxInitialized) {
    AdLog("rewarded video asked for before the network started");
    return;  // the time-out reports the failure
  }
  video_->WillShow = [this, req, current, onWillShow] {
    if (!current()) return;
    req->started = true;
    Mute();
    if (onWillShow) onWillShow();
  };
  video_->OnVideoAdSucceeded = [req, current, onSuccess, finish] {
    if (req->done || !current()) return;
    req->done = true;
    if (onSuccess) onSuccess();
    finish();
  };
  video_->OnFailed = fail;
  video_->OnFailedToLoad = fail;
  video_->OnVideoAdClosed = [req, finish, fail] {
    // Closed before the reward: the request failed; after it, only the sound comes back.
    if (!req->done) fail();
    finish();
  };
  if (!video_->Show()) fail();
}

}  // namespace af
