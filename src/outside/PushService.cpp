/*
 * Registers the notification channel, books one notification per push-table row at the current
 * time plus the row's delay, and cancels them on request. The player's record decides whether
 * anything is booked.
 */
#include "outside/PushService.h"

#include <chrono>
#include <string>

#include "data/ZnDataManagerModel.h"

namespace af {

PushService::PushService(INotificationSdk& sdk, ZnDataManagerModel& model, Links links)
    : sdk_(sdk), model_(model), links_(std::move(links)) {}

void PushService::SetSubscribe(bool IsSubscribe) {
  if (links_.SetNoti) links_.SetNoti(IsSubscribe);
  // The channel is registered whichever way the switch is set.
  sdk_.RegisterChannel({std::string(ChannelId), std::string(ChannelTitle), std::string(ChannelDesc),
                        NotificationImportance::High});
}

void PushService::SetLocalPush() {
  // With notifications switched off nothing is booked; those booked earlier stay until
  // DeleteLocalPush.
  if (!model_.PlayerEntity.Value().EnableNoti) return;
  for (const auto& row : model_.PushList) {
    AddSchedule(row.Title.value_or(""), row.Desc.value_or(""), 1, row.Time, ChannelId);
  }
}

void PushService::DeleteLocalPush() {
  sdk_.CancelAllScheduled();
  sdk_.CancelAllDisplayed();
}

void PushService::AddSchedule(std::string_view title, std::string_view message, int32_t badgeCount,
                              int32_t elapsedTime, std::string_view channel) {
  // Both parts are in seconds, and the sum is made in 64 bits: at 1000, a delay of 3600 books
  // 4600.
  const int64_t now = links_.Now ? links_.Now()
                                 : std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
  sdk_.Schedule({std::string(title), std::string(message), std::string(SmallIcon), badgeCount,
                 now + elapsedTime, std::string(channel)});
}

bool PushService::IsPushOnAppealed() const {
  return model_.PlayerEntity.Peek().IsPushOnAppealed;
}

void PushService::SetIsPushOnAppealed(bool value) {
  // Saved at once, so the answer outlasts this session.
  model_.PlayerEntity.Value().IsPushOnAppealed = value;
  model_.SavePlayerEntity();
}

}  // namespace af
