#pragma once
// The enumerations shared at top level (the others are nested in GlobalAntEnum). They are kept in one
// header because each is a short list that several subsystems and the records read. Note that the
// top-level RewardType (purpose of a rewarded video, for analytics) is not GlobalAntEnum::RewardType.
#include <cstdint>

#include "base/EnumNames.h"

namespace af {

// Kind of a skin record: a leader skin from the normal gacha, an item from the item gacha, or a special
// skin bought with coins.
#define AF_SKIN_TYPE(X) X(None, 0) X(Normal, 1) X(Item, 2) X(Special, 3)
enum class SkinType : int32_t { AF_ENUM_ENUMERATORS(AF_SKIN_TYPE) };
AF_ENUM_NAMES(SkinType, AF_SKIN_TYPE)
#undef AF_SKIN_TYPE

// Kind of a progress reward of a stage order.
#define AF_PROGRESS_REWARD_TYPE(X) X(None, 0) X(Stage, 1) X(Coin, 2) X(Diamond, 3)
enum class ProgressRewardType : int32_t { AF_ENUM_ENUMERATORS(AF_PROGRESS_REWARD_TYPE) };
AF_ENUM_NAMES(ProgressRewardType, AF_PROGRESS_REWARD_TYPE)
#undef AF_PROGRESS_REWARD_TYPE

// Status of the in-game session; the game itself sets only Play, Shop and Tutorial.
#define AF_GAME_STATUS(X) X(Play, 0) X(Shop, 1) X(Tutorial, 2) X(Finish, 3) X(Clear, 4) X(Retry, 5)
enum class GameStatus : int32_t { AF_ENUM_ENUMERATORS(AF_GAME_STATUS) };
AF_ENUM_NAMES(GameStatus, AF_GAME_STATUS)
#undef AF_GAME_STATUS

// Purpose of a rewarded video, as analytics reports it.
// clang-format off
#define AF_REWARD_TYPE(X) \
  X(None, 0)              \
  X(Skip, 1)              \
  X(ClearCoin, 2)         \
  X(PopupSkin, 3)         \
  X(GachaSkin, 4)         \
  X(PopupItem, 5)         \
  X(GachaItem, 6)         \
  X(TreasureKey, 7)
// clang-format on
enum class RewardType : int32_t { AF_ENUM_ENUMERATORS(AF_REWARD_TYPE) };
AF_ENUM_NAMES(RewardType, AF_REWARD_TYPE)
#undef AF_REWARD_TYPE

// Kind of ad, as analytics reports it.
#define AF_ADS_TYPE(X) X(None, 0) X(Reward, 1) X(Interstitial, 2) X(Banner, 3) X(Rectangle, 4)
enum class AdsType : int32_t { AF_ENUM_ENUMERATORS(AF_ADS_TYPE) };
AF_ENUM_NAMES(AdsType, AF_ADS_TYPE)
#undef AF_ADS_TYPE

// The popup template the popup manager creates.
// clang-format off
#define AF_POPUP(X)              \
  X(Common, 0)                   \
  X(NormalSkinPopup, 1)          \
  X(SpecialSkinPopup, 2)         \
  X(SelectBoxPopup, 3)           \
  X(ItemPopup, 4)                \
  X(ConfirmationOfTermsPopup, 5) \
  X(ConfigPopup, 6)              \
  X(GDPRConfigPopup, 7)           \
  X(SoundPopup, 8)
// clang-format on
enum class Popup : int32_t { AF_ENUM_ENUMERATORS(AF_POPUP) };
AF_ENUM_NAMES(Popup, AF_POPUP)
#undef AF_POPUP

// Strength of a haptic pulse.
#define AF_VIBRATE_TYPE(X) X(None, 0) X(Heavy, 1) X(Medium, 2) X(Selection, 3)
enum class VibrateType : int32_t { AF_ENUM_ENUMERATORS(AF_VIBRATE_TYPE) };
AF_ENUM_NAMES(VibrateType, AF_VIBRATE_TYPE)
#undef AF_VIBRATE_TYPE

}  // namespace af
