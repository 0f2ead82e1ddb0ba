/*
 * Reads and changes the player's record held by the data model. Public accessors name a field
 * through a member pointer, and a few private helpers apply the shared rules: balances and levels
 * stop at the 32-bit ceiling, payments never go below zero, and volumes stay within 0 to 1. These
 * helpers save as part of the change, so callers need no save of their own. SetMasterEnv is the
 * exception: it picks the master-data environment through the optional config links, resets the
 * stored version when the name changes, and leaves saving to others.
 */
#include "services/PlayerService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "platform/core/Log.h"
#include "services/GlobalMasterEnv.h"

namespace af {

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
}  // namespace

// The links may be empty functions; each one is tested before it is called.
PlayerService::PlayerService(ZnDataManagerModel& model, RemoteConfigLinks links)
    : model_(model), links_(std::move(links)) {}

// Every access goes through the wrapper's Value, so the record counts as touched for the next save.
PlayerEntity& PlayerService::P() {
  return model_.PlayerEntity.Value();
}

// Returns the new balance. A negative amount returns 0 instead, which is not the balance, and
// neither changes nor saves the record.
int32_t PlayerService::Credit(int32_t PlayerEntity::*field, int32_t num) {
  if (num < 0) return 0;
  int32_t& balance = P().*field;
  // Widened so the sum cannot overflow; a balance already at the top stays there.
  const int64_t sum = static_cast<int64_t>(balance) + num;
  // With a balance of 2147483600, adding 100 stores 2147483647.
  balance = sum > kMax ? kMax : static_cast<int32_t>(sum);
  model_.SavePlayerEntity();
  return balance;
}

// Pays in full or not at all: with a balance of 50, a price of 80 returns false and leaves 50. A
// price of 0 succeeds and still saves. Since num lies between 0 and the balance, the subtraction
// cannot overflow.
bool PlayerService::Pay(int32_t PlayerEntity::*field, int32_t num) {
  if (num < 0) return false;
  int32_t& balance = P().*field;
  if (balance < num) return false;
  balance -= num;
  model_.SavePlayerEntity();
  return true;
}

// A level at the ceiling stays there, as one more step would overflow, but the save still runs.
void PlayerService::AddLevel(int32_t PlayerEntity::*field) {
  int32_t& level = P().*field;
  if (level < kMax) ++level;
  model_.SavePlayerData();
}

// Stores the value as given, with no range check, so callers must pass a valid one.
void PlayerService::SetAndSaveData(int32_t PlayerEntity::*field, int32_t value) {
  P().*field = value;
  model_.SavePlayerData();
}

void PlayerService::SetFlagAndSave(bool PlayerEntity::*field, bool value) {
  P().*field = value;
  model_.SavePlayerEntity();
}

int32_t PlayerService::Coin() {
  return P().Coin;
}
int32_t PlayerService::AddCoin(int32_t num) {
  return Credit(&PlayerEntity::Coin, num);
}
bool PlayerService::PayCoin(int32_t num) {
  return Pay(&PlayerEntity::Coin, num);
}
int32_t PlayerService::Key() {
  return P().Key;
}
int32_t PlayerService::AddKey(int32_t num) {
  return Credit(&PlayerEntity::Key, num);
}
bool PlayerService::PayKey(int32_t num) {
  return Pay(&PlayerEntity::Key, num);
}
int32_t PlayerService::Diamond() {
  return P().Diamond;
}
int32_t PlayerService::AddDiamond(int32_t num) {
  return Credit(&PlayerEntity::Diamond, num);
}
bool PlayerService::PayDiamond(int32_t num) {
  return Pay(&PlayerEntity::Diamond, num);
}

int32_t PlayerService::PlayerStageOrderId() {
  return P().PlayerStageOrderId;
}
void PlayerService::SetPlayerStageOrderId(int32_t stageOrdertId) {
  SetAndSaveData(&PlayerEntity::PlayerStageOrderId, stageOrdertId);
}
void PlayerService::SetCurrentStageNum(int32_t val) {
  P().CurrentStageNum = val;
  model_.SavePlayerEntity();
}
int32_t PlayerService::PlayerStageProgress() {
  return P().PlayerStageProgress;
}
void PlayerService::SetPlayerStageProgress(int32_t progress) {
  SetAndSaveData(&PlayerEntity::PlayerStageProgress, progress);
}

// Makes three methods per upgrade line from one field name: for PlayerUpgradeAntNumberId the
// getter of that name, AddPlayerUpgradeAntNumberId for one level more and
// SetPlayerUpgradeAntNumberId for a given value. The name must match the PlayerEntity field and
// the class's declarations exactly.
#define AF_UPGRADE_LINE(Field)                    \
  int32_t PlayerService::Field() {                \
    return P().Field;                             \
  }                                               \
  void PlayerService::Add##Field() {              \
    AddLevel(&PlayerEntity::Field);               \
  }                                               \
  void PlayerService::Set##Field(int32_t value) { \
    SetAndSaveData(&PlayerEntity::Field, value);  \
  }
AF_UPGRADE_LINE(PlayerUpgradeAntNumberId)
AF_UPGRADE_LINE(PlayerUpgradeAntScaleId)
AF_UPGRADE_LINE(PlayerUpgradeAntAnimationId)
AF_UPGRADE_LINE(PlayerUpgradePlayerSpeedId)
AF_UPGRADE_LINE(PlayerUpgradePlayerCapacityId)
AF_UPGRADE_LINE(PlayerUpgradeTrolleySpeedId)
AF_UPGRADE_LINE(PlayerUpgradeTrolleyCapacityId)
#undef AF_UPGRADE_LINE

bool PlayerService::IsTutorialExchange() {
  return P().IsTutorialExchange;
}
void PlayerService::SetIsTutorialExchange(bool value) {
  SetFlagAndSave(&PlayerEntity::IsTutorialExchange, value);
}
bool PlayerService::IsTutorialShop() {
  return P().IsTutorialShop;
}
void PlayerService::SetIsTutorialShop(bool value) {
  SetFlagAndSave(&PlayerEntity::IsTutorialShop, value);
}
bool PlayerService::IsTutorialTrolley() {
  return P().IsTutorialTrolley;
}
void PlayerService::SetIsTutorialTrolley(bool value) {
  SetFlagAndSave(&PlayerEntity::IsTutorialTrolley, value);
}

int32_t PlayerService::PlayerSkinId() {
  return P().PlayerSkinId;
}
void PlayerService::SetPlayerSkinId(int32_t skinId) {
  SetAndSaveData(&PlayerEntity::PlayerSkinId, skinId);
}
int32_t PlayerService::PlayerItemId() {
  return P().PlayerItemId;
}
void PlayerService::SetPlayerItemId(int32_t itemId) {
  SetAndSaveData(&PlayerEntity::PlayerItemId, itemId);
}
int32_t PlayerService::PlayerNormalSkinParamCount() {
  return P().PlayerNormalSkinParamCount;
}

bool PlayerService::IsAgreeServiceTerms() {
  return P().IsAgreeServiceTerms;
}
void PlayerService::SetAgreeServiceTerms(bool agree) {
  SetFlagAndSave(&PlayerEntity::IsAgreeServiceTerms, agree);
}
bool PlayerService::IsShareMyData() {
  return P().IsShareMyData;
}
void PlayerService::SetShareMyData(bool isShare) {
  SetFlagAndSave(&PlayerEntity::IsShareMyData, isShare);
  // The ad network follows every change of the choice at once, not only at the next start.
  Service::Ad().SetUserConsent(isShare);
}
bool PlayerService::EnableNoti() {
  return P().EnableNoti;
}
void PlayerService::SetNoti(bool enable) {
  SetFlagAndSave(&PlayerEntity::EnableNoti, enable);
}
bool PlayerService::EnableVibe() {
  return P().EnableVibe;
}
void PlayerService::SetVibe(bool enable) {
  SetFlagAndSave(&PlayerEntity::EnableVibe, enable);
}

float PlayerService::SeVolume() {
  return P().SeVolume;
}
float PlayerService::BgmVolume() {
  return P().BgmVolume;
}
void PlayerService::SetSeVolume(float volume) {
  SetVolumeAndSave(&PlayerEntity::SeVolume, volume);
}
void PlayerService::SetBgmVolume(float volume) {
  SetVolumeAndSave(&PlayerEntity::BgmVolume, volume);
}
// Stores 1.4 as 1 and -0.2 as 0. NaN is turned away first because std::clamp would let it through,
// its comparisons all being false; the old volume then stays and nothing is saved.
void PlayerService::SetVolumeAndSave(float PlayerEntity::*field, float volume) {
  if (std::isnan(volume)) return;
  P().*field = std::clamp(volume, 0.f, 1.f);
  model_.SavePlayerEntity();
}

std::string PlayerService::MasterEnv() {
  return P().MasterEnv.value_or("");
}

// Asks two sources in turn. A remote value such as "testB" wins at once and is reported to the
// first dimension only. "prd" or "prdCtrl" moves on to the analytics config, whose answer is
// reported to the second dimension and returned. A missing link counts as "prd".
std::string PlayerService::GetABTestMasterEnv() {
  const std::string prd(GlobalMasterEnv::Prd);
  std::string v = links_.RemoteConfigValue ? links_.RemoteConfigValue(GlobalMasterEnv::Key) : prd;
  // No value at all would name no environment and no download address: it counts as production.
  if (v.empty()) v = prd;
  // Reported before the control name is folded into "prd" below, so the control group stays
  // distinct from plain production in this dimension.
  if (links_.SetMasterEnvCustomDimension01) links_.SetMasterEnvCustomDimension01(v);
  if (v == prd + std::string(GlobalMasterEnv::Ctrl)) v = prd;
  if (v == prd) {
    v = links_.AnalyticsConfigValue ? links_.AnalyticsConfigValue(GlobalMasterEnv::Key, prd) : prd;
    if (links_.SetMasterEnvCustomDimension02) links_.SetMasterEnvCustomDimension02(v);
  }
  return v;
}

// Compares the chosen name with the stored one and keeps GameVersion when they match.
void PlayerService::SetMasterEnv() {
  const std::string env = GetABTestMasterEnv();
  auto& p = P();
  const std::string old = p.MasterEnv.value_or("");
  // An absent stored name differs from any name, so a first load starts from version 0 too.
  if (!p.MasterEnv || old != env) {
    Log::Info("マスター環境が" + old + " => " + env + "変更されたのでGameVersionをリセットする");
    // The version belongs to the old environment's data, so it must not be carried over to the new
    // one.
    p.GameVersion = 0;
  }
  // Written only after the comparison, which needs the old name. No save is called here; the
  // change waits in the record for the next one.
  p.MasterEnv = env;
}

}  // namespace af
