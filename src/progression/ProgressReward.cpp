/*
 * Turns one reward slot of a stage order into a value and pays it out. Of picks the slot by clear
 * type; Grant credits the player or publishes the unlock message and then answers a text from the
 * word service. Of can come back empty, so its result has to be tested before Grant is called on
 * it.
 */
#include "progression/ProgressReward.h"

#include "base/Service.h"
#include "data/records/StageRecords.h"
#include "platform/core/MessageBroker.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"
#include "services/WordService.h"

namespace af {

namespace {

// Replaces just the first "{0}": with a count of 50, "+{0}" becomes "+50". A text without the mark
// comes back unchanged.
std::string Word(std::string_view key, int32_t count) {
  std::string text = Service::Word().GetWord(key);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
  return text;
}

}  // namespace

std::optional<ProgressReward> ProgressReward::Of(const StageOrderEntity& order,
                                                 GlobalAntEnum::ClearType clearType) {
  ProgressReward r;
  switch (clearType) {
    case GlobalAntEnum::ClearType::Progress1:
      r = {order.RewardType1, order.Count1, order.ProgressRate1};
      break;
    case GlobalAntEnum::ClearType::Progress2:
      r = {order.RewardType2, order.Count2, order.ProgressRate2};
      break;
    case GlobalAntEnum::ClearType::Progress3:
      r = {order.RewardType3, order.Count3, order.ProgressRate3};
      break;
    default:
      return std::nullopt;
  }
  if (r.RewardType == ProgressRewardType::None) return std::nullopt;
  return r;
}

std::string ProgressReward::Grant(const std::function<void(int32_t count)>& multiplier) const {
  auto& player = Service::Player();
  switch (RewardType) {
    case ProgressRewardType::Coin:
      player.AddCoin(Count);
      return Word("unlock_progress_reward_coin_text", Count);
    case ProgressRewardType::Diamond:
      // The base amount is stored before any popup, even when a multiplier popup offers more: a reload
      // or a declined video keeps it.
      player.AddDiamond(Count);
      if (multiplier) {
        multiplier(Count);
        return "";
      }
      return Word("unlock_progress_reward_diamond_text", Count);
    case ProgressRewardType::Stage:
      // Count plays no part for a stage, and the text is fetched without a number.
      MessageBroker::Default().Publish(GlobalEventName::UnLockStage);
      return Service::Word().GetWord("unlock_progress_reward_stage_text");
    default:
      // The multiplier path answers the same empty text, so the text alone does not tell the two
      // apart.
      return "";
  }
}

}  // namespace af
