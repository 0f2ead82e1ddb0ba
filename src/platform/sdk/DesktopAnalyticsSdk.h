#pragma once
// The analytics SDK on the desktop: every call is written as one line of events.jsonl. Its own remote
// configuration is the remote-config file the app names (its "abTestingId" member is the A/B-testing
// variant), read once the SDK has started and its answer delay has passed; until then it is not
// ready, as a real SDK before its first answer. With no file named it is ready, and empty, as soon
// as it has started. Values can also be handed over directly.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Disposable.h"
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/IAnalyticsSdk.h"

namespace af {

class DesktopAnalyticsSdk : public IAnalyticsSdk {
 public:
  static constexpr std::string_view kVariantKey = "abTestingId";

  struct Settings {
    std::filesystem::path RemoteConfigFile;  // empty: an empty remote configuration, ready at the start
    float RemoteConfigDelaySeconds = 0;
  };

  explicit DesktopAnalyticsSdk(EventLogFile log = EventLogFile()) : log_(std::move(log)) {}
  DesktopAnalyticsSdk(EventLogFile log, Settings settings)
      : log_(std::move(log)), settings_(std::move(settings)) {}

  // Wire format, one object per line:
  //   {"sdk":"analytics","type":"start"}
  //   {"sdk":"analytics","type":"design","event":"<name>"}
  //   {"sdk":"analytics","type":"dimension01","value":"<text>"}   (and "dimension02")
  void Start() override;
  void DesignEvent(std::string_view eventName) override;
  void SetCustomDimension01(std::string_view value) override;
  void SetCustomDimension02(std::string_view value) override;

  bool IsRemoteConfigsReady() const override { return ready_; }
  std::string GetRemoteConfigsValueAsString(std::string_view key,
                                            std::string_view defaultValue) const override;
  std::string GetABTestingId() const override { return variantId_; }

  // Makes the remote configuration ready with these values and A/B-testing variant.
  void SetRemoteConfigs(std::map<std::string, std::string, std::less<>> values, std::string variantId);

 private:
  void Write(std::string_view type, std::string_view field, std::string_view value) const;

  EventLogFile log_;
  Settings settings_;
  Disposable loadTimer_;
  bool ready_ = false;
  std::map<std::string, std::string, std::less<>> values_;
  std::string variantId_;
};

}  // namespace af
