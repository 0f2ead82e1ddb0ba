#pragma once
// Holder of the game's shared enumerations that live under one name (GlobalAntEnum::RewardType and the
// like). Every other subsystem refers to them by these names and numbers; the names are also written
// into analytics events.
#include <cstdint>

#include "base/EnumNames.h"

// The lists are defined before the holder because each is expanded twice: into the enumerators inside
// GlobalAntEnum and into the name table after it.
#define AF_CHARACTER_STATE_TYPE(X) X(Idle, 0) X(Run, 1) X(Crush, 2) X(Clear, 3) X(Upgrade, 4)
#define AF_STACK_TASK_TYPE(X) X(Single, 0) X(Multi, 1)
// clang-format off
#define AF_GIMMICK_TYPE(X) \
  X(None, 0)               \
  X(Exchange, 1)           \
  X(Upgrade, 2)            \
  X(Map, 3)                \
  X(Entrance, 4)           \
  X(Exit, 5)               \
  X(Shop, 6)               \
  X(Factory, 7)            \
  X(RewardItem, 8)         \
  X(Trolley, 9)
// clang-format on
#define AF_HIT_TYPE(X) X(None, 0) X(Enter, 1) X(Exit, 2)
#define AF_CAMERA_TYPE(X) X(None, 0) X(Player, 1) X(Upgrade, 2) X(Nest, 3) X(Map, 4) X(Exchange, 5)
#define AF_CLEAR_TYPE(X) X(None, 0) X(Progress1, 1) X(Progress2, 2) X(Progress3, 3)
// clang-format off
#define AF_ANT_REWARD_TYPE(X) \
  X(None, 0)                  \
  X(InfinityPower, 1)         \
  X(InfinityCapacity, 2)      \
  X(Magnet, 3)                \
  X(Minions, 4)               \
  X(Exchange, 5)              \
  X(ContinueExchange, 6)      \
  X(ExtraGem, 7)
// clang-format on
// clang-format off
#define AF_UPGRADE_TYPE(X) \
  X(None, 0)               \
  X(AntNumber, 1)          \
  X(AntScale, 2)           \
  X(AntAnimation, 3)       \
  X(PlayerSpeed, 4)        \
  X(PlayerCapacity, 5)     \
  X(TrolleySpeed, 6)       \
  X(TrolleyCapacity, 7)
// clang-format on
#define AF_RELEASE_REWARD_TYPE(X) X(Drop, 0) X(UI, 1)
#define AF_TRANSITION_SCENE(X) X(Prev, 0) X(Next, 1)
#define AF_TRADE_TYPE(X) X(None, 0) X(InCome, 1) X(Outgo, 2)
#define AF_DIAMOND_USE_TYPE(X) X(DropReward, 0) X(Trolley, 1)

namespace af {

struct GlobalAntEnum {
  // State of the leader's state machine; minion and truck ants follow it for their animation.
  enum class CharacterStateType : int32_t { AF_ENUM_ENUMERATORS(AF_CHARACTER_STATE_TYPE) };
  // A Single stack takes part in one trade at a time; a Multi stack in any number at once.
  enum class StackTaskType : int32_t { AF_ENUM_ENUMERATORS(AF_STACK_TASK_TYPE) };
  // Kind of a trigger area on the field that the leader walks into.
  enum class GimmickType : int32_t { AF_ENUM_ENUMERATORS(AF_GIMMICK_TYPE) };
  // Whether a trigger report is an entry or an exit.
  enum class HitType : int32_t { AF_ENUM_ENUMERATORS(AF_HIT_TYPE) };
  // Which virtual camera is live.
  enum class CameraType : int32_t { AF_ENUM_ENUMERATORS(AF_CAMERA_TYPE) };
  // How many of the stage's three progress thresholds have been passed.
  enum class ClearType : int32_t { AF_ENUM_ENUMERATORS(AF_CLEAR_TYPE) };
  // Kind of an ad reward: 1-4 the timed reward items, 5 and 6 the reward exchange (first grant and
  // extension), 7 the multiplied gem reward.
  enum class RewardType : int32_t { AF_ENUM_ENUMERATORS(AF_ANT_REWARD_TYPE) };
  // The seven upgrade lines.
  enum class UpgradeType : int32_t { AF_ENUM_ENUMERATORS(AF_UPGRADE_TYPE) };
  // How a reward item was started: picked up on the field, or from a button.
  enum class ReleaseRewardType : int32_t { AF_ENUM_ENUMERATORS(AF_RELEASE_REWARD_TYPE) };
  // Direction of a stage change.
  enum class TransitionScene : int32_t { AF_ENUM_ENUMERATORS(AF_TRANSITION_SCENE) };
  // What a stack is doing: idle, receiving or giving blocks.
  enum class TradeType : int32_t { AF_ENUM_ENUMERATORS(AF_TRADE_TYPE) };
  // What diamonds were spent on.
  enum class DiamondUseType : int32_t { AF_ENUM_ENUMERATORS(AF_DIAMOND_USE_TYPE) };
};

AF_ENUM_NAMES(GlobalAntEnum::CharacterStateType, AF_CHARACTER_STATE_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::StackTaskType, AF_STACK_TASK_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::GimmickType, AF_GIMMICK_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::HitType, AF_HIT_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::CameraType, AF_CAMERA_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::ClearType, AF_CLEAR_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::RewardType, AF_ANT_REWARD_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::UpgradeType, AF_UPGRADE_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::ReleaseRewardType, AF_RELEASE_REWARD_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::TransitionScene, AF_TRANSITION_SCENE)
AF_ENUM_NAMES(GlobalAntEnum::TradeType, AF_TRADE_TYPE)
AF_ENUM_NAMES(GlobalAntEnum::DiamondUseType, AF_DIAMOND_USE_TYPE)

}  // namespace af

#undef AF_CHARACTER_STATE_TYPE
#undef AF_STACK_TASK_TYPE
#undef AF_GIMMICK_TYPE
#undef AF_HIT_TYPE
#undef AF_CAMERA_TYPE
#undef AF_CLEAR_TYPE
#undef AF_ANT_REWARD_TYPE
#undef AF_UPGRADE_TYPE
#undef AF_RELEASE_REWARD_TYPE
#undef AF_TRANSITION_SCENE
#undef AF_TRADE_TYPE
#undef AF_DIAMOND_USE_TYPE
