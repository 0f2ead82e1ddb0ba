#pragma once
// A headless world for the settings and consent screens: the headless stage (a clean engine on a
// fixed 30 fps step, the packaged templates, a player store in a temporary directory, the registry's
// services) with the words and parameters the screens read, the real privacy service, when asked
// the real ads on the scriptable desktop network, and the popup manager with its settings button.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Components.h"
#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "outside/ads/AdService.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"
#include "platform/storage/AppPaths.h"
#include "services/GlobalWord.h"
#include "services/ServiceTestSupport.h"
#include "support/HeadlessStage.h"
#include "ui/GDPRService.h"
#include "ui/SettingPanel.h"
#include "ui/ZnPopupManager.h"

namespace af::gdpr_test {

inline constexpr const char* kTermsUrl = "https://antfeast.example.invalid/terms";
inline constexpr const char* kPrivacyUrl = "https://antfeast.example.invalid/privacy";

class GdprUiTest : public test::HeadlessStageTest {
 protected:
  struct Options {
    std::string zone = "Europe/Paris";
    bool ads = true;
    std::map<std::string, float> params{{"is_show_eu_contact_us_btn", 1}, {"is_show_eu_data_setting_btn", 1}};
    std::vector<std::pair<std::string, std::string>> partnerLinks;
  };

  void SetUp() override {
    HeadlessStageTest::SetUp();
    UrlOpener::SetRecordOnly(true);
    savedTerms_ = GlobalWord::TermsURL;
    savedPrivacy_ = GlobalWord::PrivacyPolicyURL;
    GlobalWord::TermsURL = kTermsUrl;
    GlobalWord::PrivacyPolicyURL = kPrivacyUrl;
  }
  void TearDown() override {
    // The ad service in the registry plays on the network, so the registry is emptied first.
    HeadlessStageTest::TearDown();
    network_.reset();
    GlobalWord::TermsURL = savedTerms_;
    GlobalWord::PrivacyPolicyURL = savedPrivacy_;
  }

  // Makes the managers and the services, then runs the first frame. A test may start again after
  // World::Get().Reset(); the catalogue is refilled each time.
  void Start(const Options& o) {
    auto& m = Model();
    m.ParameterList.clear();
    m.WordList.clear();
    m.GDPRPartnerLinkList.clear();
    int id = 1;
    for (const auto& [key, value] : o.params) {
      ParameterEntity row{};
      row.Id = id++;
      row.Keyword = key;
      row.Number = value;
      m.ParameterList.push_back(row);
    }
    const std::pair<const char*, const char*> words[] = {
        {"cs_mail_adress", "support@antfeast.example.invalid"},
        {"cs_mail_subject", "Antfeast support"},
        {"cs_mail_body", "OS: {os_name}"},
        {"delete_all_my_data_mail_adress", "privacy@antfeast.example.invalid"},
        {"delete_all_my_data_mail_subject", "Delete all my data"},
        {"delete_all_my_data_mail_body", "ID: {idfa}"}};
    for (const auto& [key, text] : words) {
      WordEntity row{};
      row.Id = id++;
      row.Keyword = key;
      row.Text = text;
      m.WordList.push_back(row);
    }
    for (const auto& [title, url] : o.partnerLinks) {
      GDPRPartnerLinkEntity row{};
      row.Id = id++;
      row.Title = title;
      row.Url = url;
      m.GDPRPartnerLinkList.push_back(row);
    }

    test::AddCatalogueOnlyDataManager();
    GameObject::Create("ZnVibrateManager")->AddComponent<ZnVibrateManager>();
    GameObject::Create("ZnGameManager")->AddComponent<ZnGameManager>();
    test::FillServices(m);
    GDPRService::DeviceFacts facts;
    facts.OsName = [] { return std::string("TestOS 1.0"); };
    facts.AppVersion = [] { return std::string("1.2.3"); };
    facts.Model = [] { return std::string("Bench Model"); };
    facts.AdvertisingId = [] { return std::string("ad-id-42"); };
    Service::Slots().GDPR = std::make_shared<GDPRService>(o.zone, &m, facts);
    if (o.ads) StartAds();

    GameObject::Create("ZnPopupManager")->AddComponent<ZnPopupManager>();
    Frames(1);
  }

  // Enough frames for any opening or closing animation to end.
  void Settle() { Frames(30); }

  ZnPopupManager& Manager() { return *ZnPopupManager::Instance(); }
  SettingPanel& Panel() { return *Manager().Setting(); }
  template <class T>
  T* Top() {
    return dynamic_cast<T*>(Manager().Top());
  }
  const std::vector<std::string>& Opened() { return UrlOpener::Opened(); }
  bool BannerShown() const { return network_ && network_->IsBannerShown(); }
  // The real ad service when the test asked for ads; null when the slot holds the quiet double.
  AdService* Ads() { return dynamic_cast<AdService*>(&Service::Ad()); }

 private:
  void StartAds() {
    auto& catalogue = GD::M();
    int id = 1;
    for (const char* key : {"max_sdk_key", "max_banner_id", "max_interstitial_id", "max_video_ad_id"}) {
      SdkIdsEntity row{};
      row.Id = id++;
      row.Keyword = key;
      row.Android = std::string("unit-") + key;
      catalogue.SdkIdsList.push_back(row);
    }
    catalogue.PlayerEntity.SetValue(PlayerEntity{});
    network_ =
        std::make_unique<DesktopAdNetwork>(DesktopAdSettings{0.05f, 0.05f, true, false, 1.f, 2.f, false});
    Service::Slots().Ad = std::make_shared<AdService>(
        *network_,
        AdServiceDeps{[](std::string_view k) { return k == "max_banner_ad_enabled" ? 1.f : 0.f; }, nullptr});
  }

  std::unique_ptr<DesktopAdNetwork> network_;
  std::string savedTerms_, savedPrivacy_;

 protected:
  // Brings the ad network up and the bottom banner on, as the game screen has them.
  void ShowBanner() {
    ASSERT_NE(Ads(), nullptr);
    Ads()->LoadAdOnBoot();
    Frames(10);
    Ads()->ShowBannerBottom();
    ASSERT_TRUE(BannerShown());
  }
};

}  // namespace af::gdpr_test
