#pragma once
// What the boot and the game manager rely on from the services that are still stand-ins (boot/standins/).
// The game manager's slots hold these interfaces until each real service exists; the slots of the real
// game services (player, parameters, words, A/B switches, skins, stage, shop, reward items) hold the classes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"

namespace af {

struct ReleasedMasterEntity;

class IVersionService {
 public:
  virtual ~IVersionService() = default;
  virtual void RefreshAppVersion() = 0;
  virtual bool IsForceUpdateAppVersion() = 0;
  // The released-master row for this app (an empty row when the list is empty).
  virtual ReleasedMasterEntity GetGameMasterReleasedMasterEntity() = 0;
  virtual int32_t GetGameMasterVersion() = 0;
  virtual bool ShouldUpdateGameMaster() = 0;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void InitAnalyticsSDK() = 0;
  virtual void SendEvent(std::string_view eventName) = 0;
  // Ends when the analytics SDK has its configuration, at the latest after its time-out.
  virtual Routine RemoteConfigsReady() = 0;
  virtual void IncreaseAppStartCount() = 0;
  // The analytics SDK's own remote-config value for the key; the default while its configuration is
  // not ready.
  virtual std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) = 0;
  virtual void SetMasterEnvCustomDimension01(std::string_view masterEnv) = 0;
  virtual void SetMasterEnvCustomDimension02(std::string_view masterEnv) = 0;
};

class IGDPRService {
 public:
  virtual ~IGDPRService() = default;
  // Fixed at construction: the device's time zone is one of the GDPR zones.
  virtual bool IsGDPRTimeZone() const = 0;
};

class IFirebaseService {
 public:
  virtual ~IFirebaseService() = default;
  virtual void InitFirebaseSDK() = 0;
  // Ends when remote configuration is fetched, at the latest after its time-out.
  virtual Routine RemoteConfigsReady() = 0;
  // The fetched remote-config text for the key (empty when there is none).
  virtual std::string GetRemoteConfigValue(std::string_view key) = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  virtual void LoadAdOnBoot() = 0;
  // The player's data-sharing choice for the ad network (after the data-sharing step, and at every change).
  virtual void SetUserConsent(bool shareMyData) = 0;
};

class IPushService {
 public:
  virtual ~IPushService() = default;
  virtual void DeleteLocalPush() = 0;
  virtual void SetSubscribe(bool subscribe) = 0;
  // Books the notifications of the push table (when notifications are on).
  virtual void SetLocalPush() = 0;
};

// Services the boot creates but does not call.
class IReviewService {
 public:
  virtual ~IReviewService() = default;
};

// The stage and shop slots hold the game's own services. The old interface names stay as aliases so
// that code written against them (the game manager's slot declarations) keeps compiling.
class StageService;
class ShopService;
using IStageService = StageService;
using IShopService = ShopService;

}  // namespace af
