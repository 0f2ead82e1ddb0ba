#pragma once
// The one way the game reads and changes the player's persistent state: currencies, stage position,
// upgrade levels, tutorial flags, worn skin and item, consent and switches, and the master-data
// environment. It holds no state of its own; every change is stored before the call returns, or, inside
// an action (BeginAction), together with the action's other changes when the action ends.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/ZnDataManagerModel.h"

namespace af {

struct PlayerEntity;

class PlayerService {
 public:
  // Where the remote configuration's environment comes from and where it is reported. Any link left
  // empty answers the default (or nothing is reported), so the service works before the outside
  // services exist.
  struct RemoteConfigLinks {
    std::function<std::string(std::string_view key)> RemoteConfigValue;
    std::function<std::string(std::string_view key, std::string_view defaultValue)> AnalyticsConfigValue;
    std::function<void(std::string_view)> SetMasterEnvCustomDimension01;
    std::function<void(std::string_view)> SetMasterEnvCustomDimension02;
  };

  PlayerService(ZnDataManagerModel& model, RemoteConfigLinks links);
  explicit PlayerService(ZnDataManagerModel& model) : PlayerService(model, RemoteConfigLinks{}) {}

  // One player action, one commit: every change stored while the returned scope lives (through this
  // service or any other saver of the player data) is written in a single transaction when it ends, so
  // a payment and what it bought are stored together or not at all. Scopes nest; the outermost writes.
  //   auto action = Service::Player().BeginAction();
  //   if (player.PayCoin(price)) player.AddPlayerUpgradeAntNumberId();
  [[nodiscard]] ZnDataManagerModel::SaveScope BeginAction() { return ZnDataManagerModel::SaveScope(model_); }

  // Currencies. A credit saturates at the 32-bit maximum rather than overflow; a negative credit is
  // refused (0, nothing stored) and so is a negative price (false), which would otherwise credit.
  int32_t Coin();
  int32_t AddCoin(int32_t num);
  bool PayCoin(int32_t num);
  // The box game's keys: one for each stage order cleared, one spent by each box opened.
  int32_t Key();
  int32_t AddKey(int32_t num);
  bool PayKey(int32_t num);
  int32_t Diamond();
  int32_t AddDiamond(int32_t num);
  bool PayDiamond(int32_t num);

  int32_t PlayerStageOrderId();
  void SetPlayerStageOrderId(int32_t stageOrdertId);
  void SetCurrentStageNum(int32_t val);
  int32_t PlayerStageProgress();
  void SetPlayerStageProgress(int32_t progress);

  // Upgrade levels: Add raises by exactly one (saturating), Set writes; neither checks the table.
  int32_t PlayerUpgradeAntNumberId();
  void AddPlayerUpgradeAntNumberId();
  void SetPlayerUpgradeAntNumberId(int32_t value);
  int32_t PlayerUpgradeAntScaleId();
  void AddPlayerUpgradeAntScaleId();
  void SetPlayerUpgradeAntScaleId(int32_t value);
  int32_t PlayerUpgradeAntAnimationId();
  void AddPlayerUpgradeAntAnimationId();
  void SetPlayerUpgradeAntAnimationId(int32_t value);
  int32_t PlayerUpgradePlayerSpeedId();
  void AddPlayerUpgradePlayerSpeedId();
  void SetPlayerUpgradePlayerSpeedId(int32_t value);
  int32_t PlayerUpgradePlayerCapacityId();
  void AddPlayerUpgradePlayerCapacityId();
  void SetPlayerUpgradePlayerCapacityId(int32_t value);
  int32_t PlayerUpgradeTrolleySpeedId();
  void AddPlayerUpgradeTrolleySpeedId();
  void SetPlayerUpgradeTrolleySpeedId(int32_t value);
  int32_t PlayerUpgradeTrolleyCapacityId();
  void AddPlayerUpgradeTrolleyCapacityId();
  void SetPlayerUpgradeTrolleyCapacityId(int32_t value);

  bool IsTutorialExchange();
  void SetIsTutorialExchange(bool value);
  bool IsTutorialShop();
  void SetIsTutorialShop(bool value);
  bool IsTutorialTrolley();
  void SetIsTutorialTrolley(bool value);

  int32_t PlayerSkinId();
  void SetPlayerSkinId(int32_t skinId);
  int32_t PlayerItemId();
  void SetPlayerItemId(int32_t itemId);
  int32_t PlayerNormalSkinParamCount();

  bool IsAgreeServiceTerms();
  void SetAgreeServiceTerms(bool agree);
  bool IsShareMyData();
  void SetShareMyData(bool isShare);
  bool EnableNoti();
  void SetNoti(bool enable);
  bool EnableVibe();
  void SetVibe(bool enable);
  // The player's volumes, 0 to 1 (a value outside is clamped, NaN refused); stored at once.
  float SeVolume();
  void SetSeVolume(float volume);
  float BgmVolume();
  void SetBgmVolume(float volume);

  // The stored environment name (empty when none was stored yet).
  std::string MasterEnv();
  // The environment the remote configuration asks for; "prdCtrl" counts as "prd", and "prd" defers
  // to the analytics SDK's own value.
  std::string GetABTestMasterEnv();
  // Adopts that environment into the record; a change resets GameVersion so the next master load
  // fetches the new environment's game master. Stores nothing itself.
  void SetMasterEnv();

 private:
  PlayerEntity& P();
  int32_t Credit(int32_t PlayerEntity::*field, int32_t num);
  bool Pay(int32_t PlayerEntity::*field, int32_t num);
  void AddLevel(int32_t PlayerEntity::*field);
  void SetAndSaveData(int32_t PlayerEntity::*field, int32_t value);
  void SetFlagAndSave(bool PlayerEntity::*field, bool value);
  void SetVolumeAndSave(float PlayerEntity::*field, float volume);

  ZnDataManagerModel& model_;
  RemoteConfigLinks links_;
};

}  // namespace af
