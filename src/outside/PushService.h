#pragma once
// Books the game's local notifications when the app goes to the background (one per row of the push
// table, each a fixed number of seconds ahead) and cancels them all when it comes back or starts.
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/ServiceInterfaces.h"
#include "platform/sdk/INotificationSdk.h"

namespace af {

class ZnDataManagerModel;

class PushService : public IPushService {
 public:
  static constexpr std::string_view ChannelId = "antfeast_default";
  static constexpr std::string_view ChannelTitle = "Antfeast";
  static constexpr std::string_view ChannelDesc = ChannelTitle;
  static constexpr std::string_view SmallIcon = "icon_small";

  struct Links {
    std::function<void(bool)> SetNoti;  // the player service's stored notification switch
    std::function<int64_t()> Now;       // seconds since the epoch; the system clock when empty
  };

  PushService(INotificationSdk& sdk, ZnDataManagerModel& model, Links links);

  void SetSubscribe(bool IsSubscribe) override;
  void SetLocalPush() override;
  void DeleteLocalPush() override;
  void AddSchedule(std::string_view title, std::string_view message, int32_t badgeCount, int32_t elapsedTime,
                   std::string_view channel);

  bool IsPushOnAppealed() const;
  void SetIsPushOnAppealed(bool value);

 private:
  INotificationSdk& sdk_;
  ZnDataManagerModel& model_;
  Links links_;
};

}  // namespace af
