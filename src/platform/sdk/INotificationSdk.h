#pragma once
// The platform's local notifications: a channel to post on, notifications booked for a fire time,
// cancelling what is booked and removing what was shown.
#include <cstdint>
#include <string>

namespace af {

enum class NotificationImportance { Default, High };

struct NotificationChannel {
  std::string Id;
  std::string Title;
  std::string Description;
  NotificationImportance Importance = NotificationImportance::Default;
};

struct LocalNotification {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  int32_t Number = 0;    // the badge count
  int64_t FireTime = 0;  // seconds since the Unix epoch
  std::string ChannelId;
};

class INotificationSdk {
 public:
  virtual ~INotificationSdk() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDisplayed() = 0;
};

}  // namespace af
