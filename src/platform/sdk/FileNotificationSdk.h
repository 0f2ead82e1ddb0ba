#pragma once
// Local notifications on the desktop: the channels and the booked notifications are kept in
// notifications.json in the data directory, rewritten whole (atomically) after every change, so they
// survive the app being closed as the phone's do. Nothing fires: the file is the schedule.
//   {"channels":[{"id":..,"title":..,"description":..,"importance":"High"}],
//    "scheduled":[{"title":..,"text":..,"smallIcon":..,"number":1,"fireTime":<unix s>,"channel":..}]}
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/sdk/INotificationSdk.h"

namespace af {

class FileNotificationSdk : public INotificationSdk {
 public:
  static constexpr std::string_view kFileName = "notifications.json";

  // The file in the app's data directory; what it already holds is loaded.
  FileNotificationSdk();
  explicit FileNotificationSdk(std::filesystem::path file);

  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const LocalNotification& notification) override;
  void CancelAllScheduled() override;
  // Shown notifications do not exist on the desktop; nothing to remove.
  void CancelAllDisplayed() override {}

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
  const std::filesystem::path& Path() const { return file_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
};

}  // namespace af
