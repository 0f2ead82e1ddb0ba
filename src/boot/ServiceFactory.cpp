#include "boot/ServiceFactory.h"

#include <string>

#include "boot/Globals.h"
#include "boot/Service.h"

namespace af {

namespace {
PlayerService::RemoteConfigLinks RegistryRemoteConfigLinks() {
  PlayerService::RemoteConfigLinks links;
  links.RemoteConfigValue = [](std::string_view key) {
    auto* firebase = Service::Firebase();
    return firebase ? firebase->GetRemoteConfigValue(key) : std::string();
  };
  links.AnalyticsConfigValue = [](std::string_view key, std::string_view defaultValue) {
    auto* analytics = Service::Analytics();
    return analytics ? analytics->GetRemoteConfigValue(key, defaultValue) : std::string(defaultValue);
  };
  links.SetMasterEnvCustomDimension01 = [](std::string_view env) {
    if (auto* analytics = Service::Analytics()) analytics->SetMasterEnvCustomDimension01(env);
  };
  links.SetMasterEnvCustomDimension02 = [](std::string_view env) {
    if (auto* analytics = Service::Analytics()) analytics->SetMasterEnvCustomDimension02(env);
  };
  return links;
}
}  // namespace

void AddGameServices(ServiceFactory& f) {
  f.Player = [] { return std::make_shared<PlayerService>(GD::M(), RegistryRemoteConfigLinks()); };
  f.Param = [] { return std::make_shared<ParameterService>(GD::M()); };
  f.Word = [] { return std::make_shared<WordService>(GD::M()); };
  f.ABTest = [] { return std::make_shared<ABTestService>(GD::M()); };
  f.Skin = [] {
    return std::make_shared<SkinService>(GD::M(), [](std::string_view key) {
      auto* param = Service::Param();
      return param ? param->GetParam(key) : 0.f;
    });
  };
  f.Stage = [] { return std::make_shared<StageService>(GD::M()); };
  f.Shop = [] {
    ShopService::Links links;
    links.Player = [] { return Service::Player(); };
    links.Param = [](std::string_view key) {
      auto* param = Service::Param();
      return param ? param->GetParam(key) : 0.f;
    };
    return std::make_shared<ShopService>(GD::M(), std::move(links));
  };
  f.RewardItem = [] { return std::make_shared<RewardItemService>(GD::M()); };
}

}  // namespace af
