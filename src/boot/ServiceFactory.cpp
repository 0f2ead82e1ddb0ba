/*
 * Supplies the recipes for the game's own services. AddGameServices only stores functions; a
 * service is built when the boot calls its entry, and every call builds a new one. Entries for the
 * outside services are left as they were, so they can be filled before or after.
 */
#include "boot/ServiceFactory.h"

#include <string>

#include "base/Globals.h"
#include "base/Service.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"

namespace af {

namespace {
// The player service is made in the settings step, before the remote-configuration services, so
// its links look the slots up at each call.
PlayerService::RemoteConfigLinks RegistryRemoteConfigLinks() {
  // The functions capture nothing, so building the links touches no slot and they hold no service
  // alive.
  PlayerService::RemoteConfigLinks links;
  links.RemoteConfigValue = [](std::string_view key) {
    return Service::Firebase().GetRemoteConfigValue(key);
  };
  links.AnalyticsConfigValue = [](std::string_view key, std::string_view defaultValue) {
    return Service::Analytics().GetRemoteConfigValue(key, defaultValue);
  };
  links.SetMasterEnvCustomDimension01 = [](std::string_view env) {
    Service::Analytics().SetMasterEnvCustomDimension01(env);
  };
  links.SetMasterEnvCustomDimension02 = [](std::string_view env) {
    Service::Analytics().SetMasterEnvCustomDimension02(env);
  };
  return links;
}
}  // namespace

void AddGameServices(ServiceFactory& f) {
  // GD::M() is evaluated inside the function, when the service is made and not when the factory is
  // filled.
  f.Player = [] { return std::make_shared<PlayerService>(GD::M(), RegistryRemoteConfigLinks()); };
  f.Param = [] { return std::make_shared<ParameterService>(GD::M()); };
  f.Word = [] { return std::make_shared<WordService>(GD::M()); };
  f.ABTest = [] { return std::make_shared<ABTestService>(GD::M()); };
  f.Skin = [] {
    return std::make_shared<SkinService>(GD::M(), [](std::string_view key) { return Param(key); });
  };
  f.Stage = [] { return std::make_shared<StageService>(GD::M()); };
  f.Shop = [] {
    ShopService::Links links;
    // The address is taken at each call, so the shop follows a replaced player service.
    links.Player = [] { return &Service::Player(); };
    links.Param = [](std::string_view key) { return Param(key); };
    return std::make_shared<ShopService>(GD::M(), std::move(links));
  };
  f.RewardItem = [] { return std::make_shared<RewardItemService>(GD::M()); };
}

}  // namespace af
