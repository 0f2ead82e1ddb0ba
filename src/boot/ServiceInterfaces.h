#pragma once
// What the boot and the game manager rely on from each service. The game manager's slots hold
// these interfaces; the boot's stand-ins (boot/standins/) implement them until each real service
// exists, and every real service implements the interface of its slot.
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
};

class IGDPRService {
 public:
  virtual ~IGDPRService() = default;
  // Fixed at construction: the device's time zone is one of the GDPR zones.
  virtual bool IsGDPRTimeZone() const = 0;
};

class IPlayerService {
 public:
  virtual ~IPlayerService() = default;
  virtual bool IsAgreeServiceTerms() const = 0;
  virtual void SetAgreeServiceTerms(bool agree) = 0;
  virtual bool IsShareMyData() const = 0;
  virtual void SetMasterEnv() = 0;
  virtual void SetPlayerSkinId(int32_t id) = 0;
  virtual void SetPlayerItemId(int32_t id) = 0;
};

class IFirebaseService {
 public:
  virtual ~IFirebaseService() = default;
  virtual void InitFirebaseSDK() = 0;
  // Ends when remote configuration is fetched, at the latest after its time-out.
  virtual Routine RemoteConfigsReady() = 0;
};

class IParameterService {
 public:
  virtual ~IParameterService() = default;
  virtual float GetParam(std::string_view key) const = 0;
};

class IWordService {
 public:
  virtual ~IWordService() = default;
  virtual std::string GetWord(std::string_view key) const = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  virtual void LoadAdOnBoot() = 0;
};

class IPushService {
 public:
  virtual ~IPushService() = default;
  virtual void DeleteLocalPush() = 0;
  virtual void SetSubscribe(bool subscribe) = 0;
};

class ISkinService {
 public:
  virtual ~ISkinService() = default;
  virtual int GetPlayerSkinListCount() const = 0;
  virtual void CreatePlayerSkin(int32_t skinId) = 0;
};

class IABTestService {
 public:
  virtual ~IABTestService() = default;
  virtual bool IsDuringABTest(std::string_view key) const = 0;
};

// Services the boot creates but does not call.
class IReviewService {
 public:
  virtual ~IReviewService() = default;
};
class IStageService {
 public:
  virtual ~IStageService() = default;
};
class IShopService {
 public:
  virtual ~IShopService() = default;
};
class IRewardItemService {
 public:
  virtual ~IRewardItemService() = default;
};

// The install-attribution SDK as the boot uses it.
class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void Connect() = 0;
};

}  // namespace af
