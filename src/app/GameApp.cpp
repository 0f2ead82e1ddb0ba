#include "app/GameApp.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/BackgroundSpells.h"
#include "app/Components.h"
#include "app/FrameTimes.h"
#include "app/ProcessState.h"
#include "app/RunReport.h"
#include "app/bot/AutoplayBot.h"
#include "app/bot/SkinBot.h"
#include "app/bot/SoundBot.h"
#include "app/scenes/Scenes.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "base/ZnAppVersion.h"
#include "base/ZnTimeUtil.h"
#include "boot/DebugService.h"
#include "boot/ServerTime.h"
#include "boot/VersionService.h"
#include "boot/ZnGameManager.h"
#include "data/KeyFileCopy.h"
#include "data/StoreBackend.h"
#include "data/ZnDataManager.h"
#if !defined(ANTFEAST_RELEASE_BUILD)
#include "debug/DebugComponents.h"
#include "debug/DebugMenuInstaller.h"
#endif
#include "ingame/vehicles/Trolley.h"
#include "outside/AnalyticsService.h"
#include "outside/AttManager.h"
#include "outside/CommonNativePlugin.h"
#include "outside/FirebaseService.h"
#include "outside/PushService.h"
#include "outside/ReviewService.h"
#include "outside/ads/AdCardView.h"
#include "outside/ads/AdService.h"
#include "platform/assets/Resources.h"
#include "platform/codec/Scramble.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEvents.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/physics/Physics.h"
#include "platform/render/GlesRenderer.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/sdk/DesktopTrackingConsent.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/BuildSettings.h"
#include "platform/storage/ReleaseContent.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFrame.h"
#include "services/GlobalParameter.h"
#include "services/GlobalSceneName.h"
#include "services/GlobalWord.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "ui/GDPRService.h"
#include "ui/SoundPopup.h"

namespace af {

namespace {
constexpr std::string_view kWindowWidthKey = "WindowWidth";
constexpr std::string_view kWindowHeightKey = "WindowHeight";
}  // namespace

GameApp::GameApp(AppOptions options, ScriptedBoot scripted)
    : options_(std::move(options)), scripted_(std::move(scripted)) {}

GameApp::~GameApp() {
  // The hooks capture this app, and the outside services hold its SDK back-ends and ad network.
  ProcessState::Reset();
  if (renderer_) renderer_->Shutdown();
}

// The desktop's outside services over the run's SDK back-ends (events.jsonl, the remote
// configuration file, the notification schedule, the scriptable ad network).
void GameApp::AddOutsideServices(ServiceFactory& f) {
  DesktopSdks::Settings sdkSettings;
  sdkSettings.RemoteConfigFile = options_.RemoteConfigPath;
  sdks_ = DesktopSdks::Create(sdkSettings);
  CommonNativePlugin::SetDevice(sdks_->Device);
  auto* sdks = sdks_.get();
  // The desktop ad network behaves as the settings say (fill, delays, lengths, failures), so a
  // tester can script "no fill", "closed early" or "fails to display".
  auto& bs = BuildSettings::Get();
  auto number = [&bs](std::string_view key, float fallback) {
    const std::string v = bs.Value(key);
    char* end = nullptr;
    const float f = v.empty() ? fallback : std::strtof(v.c_str(), &end);
    return (end && *end) ? fallback : f;
  };
  auto& ad = ads_.Settings();
  ad.StartDelay = number("ads_start_delay", ad.StartDelay);
  ad.LoadDelay = number("ads_load_delay", ad.LoadDelay);
  ad.Fill = bs.Value("ads_fill", "1") == "1";
  ad.DisplayFails = bs.Value("ads_display_fails", "0") == "1";
  ad.ClosedEarly = bs.Value("ads_closed_early", "0") == "1";
  ad.InterstitialSeconds = number("ads_interstitial_seconds", ad.InterstitialSeconds);
  ad.VideoSeconds = number("ads_video_seconds", ad.VideoSeconds);
  auto* ads = &ads_;
  f.Analytics = [sdks] {
    AnalyticsService::Links links;
    links.RetryStageOrder = [] {
      return Service::Has(&ServiceSlots::Stage) ? Service::Stage().RetryStageOrder : 0;
    };
    links.TenjinApiKey = [] { return GlobalWord::TENJIN_API_KEY; };
    return std::make_shared<AnalyticsService>(*sdks->Analytics, *sdks->Attribution, GD::M(), links);
  };
  f.Firebase = [sdks] { return std::make_shared<FirebaseService>(*sdks->RemoteConfig); };
  f.Push = [sdks] {
    PushService::Links links;
    links.SetNoti = [](bool on) { Service::Player().SetNoti(on); };
    links.Now = [] { return ZnTimeUtil::GetNow(); };
    return std::make_shared<PushService>(*sdks->Notifications, GD::M(), links);
  };
  f.Review = [] {
    return std::make_shared<ReviewService>(GD::M(), [](std::string_view k) { return Param(k); });
  };
  f.Ad = [ads] {
    AdServiceDeps deps;
    deps.GetParam = [](std::string_view k) { return Param(k); };
    deps.SendShowAds = [](AdsType t) { Service::Analytics().SendShowAds(t); };
#if !defined(ANTFEAST_RELEASE_BUILD)
    deps.DebugRemoveAds = [] { return DebugService::IsDebugRemoveAdMode(); };
#endif
    return std::make_shared<AdService>(*ads, deps);
  };
  f.GDPR = [] { return std::make_shared<GDPRService>(); };
  f.Attribution = [sdks] {
    return std::shared_ptr<IAttributionSdk>(sdks->Attribution.get(), [](IAttributionSdk*) {});
  };
}

std::string GameApp::Start() {
  const bool screenshot = !options_.ScreenshotPath.empty();
  // A screenshot is rendered offscreen unless the caller picked a video driver.
  if (screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 0);

  if (auto err = AppPaths::SetDataDir(options_.DataDir.empty() ? AppPaths::DefaultDataDir()
                                                               : std::filesystem::path(options_.DataDir));
      !err.empty())
    return err;

  const auto settingsFile = AppPaths::AssetsDir() / "settings.json";
  auto& settings = BuildSettings::Get();
  if (auto err = settings.Load(settingsFile.string()); !err.empty()) return err;
  // A release build refuses the development settings and keys by what they hold, not by a name
  // (platform/storage/ReleaseContent.h), also when they were swapped in after the build.
  if (ReleaseContent::IsReleaseBuild()) {
    if (auto why = ReleaseContent::RefusalOfFile(settingsFile); !why.empty())
      return "this release build refuses its settings " + settingsFile.string() + ": " + why;
    if (auto why = ReleaseContent::RefusalOfKeyFile(KeyFileCopy::PackagedPath(),
                                                    settings.Value("tagged_file_password"));
        !why.empty())
      return "this release build refuses its key file " + KeyFileCopy::PackagedPath().string() + ": " + why;
  }
  GlobalWord::TermsURL = settings.Value("terms_url");
  GlobalWord::PrivacyPolicyURL = settings.Value("privacy_policy_url");
  GlobalWord::TENJIN_API_KEY = settings.Value("tenjin_api_key");

  // A run starts from a clean process state (the packaged resources, the log on), also when a
  // process runs several (tests).
  ProcessState::Reset();
  RegisterAllComponents();

  ZnGameManager::KeepLogOutput = options_.Verbose;
  Random::InitState(options_.Seed);
  Time::SetFixedStepMode(options_.Headless);
  // A headless run's device clock is its own: it starts now and advances with the frames, so every
  // clock the game reads sees the simulated time pass.
  ZnTimeUtil::UseSimulatedClock(options_.Headless);
  AttManager::SetPlatform(
      std::make_shared<DesktopTrackingConsent>(settings.Value("tracking_consent", "authorized")));
  Reachability::SetOverride(options_.Network);
  UrlOpener::SetRecordOnly(options_.Headless || screenshot);

  ZnAppVersion::SetOverride(options_.AppVersion);
  Trolley::QaUnlockAllTrolleys = options_.QaUnlockTrolleys;
  ServiceFactory factory;
  AddGameServices(factory);
  if (scripted_.AddOutsideServices) {
    scripted_.AddOutsideServices(factory);
    ZnDataManager::SetBackendFactory(scripted_.MakeDataBackend);
  } else {
    factory.Version = [] { return std::make_shared<VersionService>(); };
    AddOutsideServices(factory);
    StoreBackendConfig store;
    store.ContentBaseUrl =
        options_.ContentUrl.empty() ? settings.Value("content_base_url") : options_.ContentUrl;
    store.TimeOutSeconds = GlobalParameter::TimeOutSeconds;
    auto key = Scramble::ParseKey(settings.Value("master_scramble_key"));
    if (!key) return "the build setting master_scramble_key is not usable: " + key.Error();
    store.ScrambleKey = key.Value();
    ZnDataManager::SetBackendFactory([store] { return std::make_unique<StoreBackend>(store); });
    // The server time comes from the build setting, or else from the content server's own endpoint.
    std::string timeUrl = settings.Value("server_time_url");
    if (timeUrl.empty() && store.ContentBaseUrl.rfind("http", 0) == 0)
      timeUrl = store.ContentBaseUrl + "/api/fst";
    ServerTime::SetServerTimeUrl(timeUrl);
  }
  ZnGameManager::SetServiceFactory(std::move(factory));

  if (options_.Headless) {
    renderer_ = std::make_unique<NullRenderer>();
  } else {
    renderer_ = std::make_unique<GlesRenderer>();
    RendererConfig config;
    config.Hidden = false;
    config.Width = options_.WindowWidth;
    config.Height = options_.WindowHeight;
    // A window opens at the size the player left it, fitted into the display; --window (and a
    // screenshot, which is drawn offscreen) get exactly the size asked.
    if (!options_.WindowGiven && !screenshot) {
      auto& stored = StoredSettings::Get();
      const int64_t w = stored.GetInt(kWindowWidthKey, 0), h = stored.GetInt(kWindowHeightKey, 0);
      if (w >= CommandLine::kMinWindowSide && h >= CommandLine::kMinWindowSide &&
          w <= CommandLine::kMaxWindowSide && h <= CommandLine::kMaxWindowSide) {
        config.Width = static_cast<int>(w);
        config.Height = static_cast<int>(h);
      }
      config.FitDisplay = true;
    }
    // A screenshot shows the full picture unless a level is asked for.
    config.QualityLevel = options_.RenderQualityGiven || !screenshot ? options_.RenderQualityLevel : 0;
    if (auto err = renderer_->Init(config); !err.empty()) return err;
  }

  auto& loop = MainLoop::Get();
  loop.ClearHooks();
  // Input: the window's events (none headless, where tests and the bot push their own), then the
  // canvas takes the pointer events it wants and leaves the rest to the joystick.
  FrameTimes::Get().Reset();
  loop.AddHook(MainLoop::Phase::Input, [headless = options_.Headless] {
    BackgroundSpells::Get().BeforeInput();
    FrameTimes::Get().BeginFrame();
    if (!headless) SdlEvents::Poll();
    // M mutes or unmutes the game on a keyboard (not while a text field takes the keys).
    if (Input::GetKeyDown(KeyCode::M) && !InputField::Focused()) SoundPopup::ToggleMute();
    UiFrame();
  });
  // Minimising or restoring the window is the desktop's going to the background and back; a headless
  // run goes there when its --background spells say.
  auto onPause = [](bool paused) {
    if (auto* gm = GM::I()) gm->OnApplicationPause(paused);
    if (auto* att = AttManager::Existing()) att->OnApplicationPause(paused);
  };
  SdlEvents::SetPauseHandler(onPause);
  BackgroundSpells::Hooks spellHooks;
  spellHooks.OnPause = onPause;
  spellHooks.ScheduledCount = [this]() -> std::optional<size_t> {
    if (!sdks_ || !sdks_->Notifications) return std::nullopt;
    return sdks_->Notifications->Scheduled().size();
  };
  BackgroundSpells::Get().Reset(options_.Background, std::move(spellHooks));
  loop.AddHook(MainLoop::Phase::Network, [headless = options_.Headless] {
    auto& http = HttpClient::Default();
    http.Poll();
    // A headless run is deterministic: a transfer ends in the frame it is polled, however fast
    // the frames run. Each request's own time-out bounds the wait.
    while (headless && http.ActiveCount() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      http.Poll();
    }
  });
  loop.AddHook(MainLoop::Phase::AfterUpdate, [] { BackgroundSpells::Get().AfterUpdate(); });
  // Trigger volumes: each fixed step compares the overlaps with the last step's and reports them.
  loop.AddHook(MainLoop::Phase::FixedStep, [] { Physics::Step(); });
  loop.AddHook(MainLoop::Phase::Render, [this] {
    renderer_->RenderFrame();
    renderer_->Present();
    // The frame's pointer events are spent; what arrives from now on belongs to the next frame.
    Input::BeginFrame();
    FrameTimes::Get().EndFrame();
    renderer_->AddFrameCost(FrameTimes::Get().Last());
    if (SceneManager::ActiveSceneName() == GlobalSceneName::InGame) FrameTimes::Get().MarkGameSceneShown();
  });

  // The desktop's advert cards, drawn over everything. An interstitial waits for the player's close
  // only where there is a player: headless and screenshot runs keep the scripted ending.
  if (!scripted_.AddOutsideServices) {
    ads_.SetWaitsForPlayer(!options_.Headless && options_.ScreenshotPath.empty());
    AdCardView::Create(ads_);
  }
  RegisterGameScenes();
  if (options_.SyncServerTime) {
    sceneLoaded_ = SceneManager::OnSceneLoaded([](const std::string& name) {
      if (name != GlobalSceneName::InGame) return;
      if (auto* gm = GM::I()) gm->StartRoutine(gm->SyncServerTime(nullptr));
    });
  }
  if (options_.Autoplay) {
    // Every game scene gets its own bot, as each stage change builds the scene anew.
    autoplayLoaded_ = SceneManager::OnSceneLoaded([](const std::string& name) {
      if (name == GlobalSceneName::InGame) {
        GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
        GameObject::Create("SoundBot")->AddComponent<SoundBot>();
      }
      if (name == GlobalSceneName::InGame || name == GlobalSceneName::Skin)
        GameObject::Create("SkinBot")->AddComponent<SkinBot>();
    });
  }
#if !defined(ANTFEAST_RELEASE_BUILD)
  // The testers' debug menu of development builds (--debug-menu): its corner button and keys.
  if (options_.DebugMenu) {
    RegisterDebugComponents();
    debug_menu::Install();
  }
#endif
  SceneManager::LoadScene(std::string(GlobalSceneName::Loading));
  return {};
}

int GameApp::Run() {
  auto& loop = MainLoop::Get();
  RunLimits limits;
  limits.MaxFrames = options_.Frames;
  limits.MaxGameSeconds = options_.Seconds;
  if (!options_.ScreenshotPath.empty() && limits.MaxFrames < 0 && limits.MaxGameSeconds < 0)
    limits.MaxFrames = 3;
  framesRun_ = loop.Run(limits);
  return 0;
}

std::string GameApp::Finish() {
  std::string errors;
  // The window's last size is the next start's.
  int width = 0, height = 0;
  if (renderer_ && options_.ScreenshotPath.empty() && renderer_->WindowSize(width, height)) {
    auto& stored = StoredSettings::Get();
    stored.SetInt(kWindowWidthKey, width);
    stored.SetInt(kWindowHeightKey, height);
    if (auto saved = stored.Save(); !saved) Log::Warn("cannot keep the window's size: " + saved.Error());
  }
  if (!options_.ScreenshotPath.empty()) {
    // The last frame is drawn again without presenting it, so the read-back sees what the player saw.
    renderer_->RenderFrame();
    Bitmap image;
    if (!renderer_->ReadFrame(image))
      errors += "no frame to write to " + options_.ScreenshotPath + "\n";
    else if (auto err = WritePng(image, options_.ScreenshotPath); !err.empty())
      errors += err + "\n";
  }
  if (!options_.ReportPath.empty())
    if (auto err = RunReport::Write(options_.ReportPath, options_, framesRun_); !err.empty())
      errors += err + "\n";
  return errors;
}

}  // namespace af
