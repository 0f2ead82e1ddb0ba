/*
 * Writes analytics calls as JSON lines to log_ and answers remote-config lookups from values_,
 * which stays empty until SetRemoteConfigs fills it. Start logs its own line first, then either
 * makes the configuration ready at once or sets a timer that reads the file. Both paths end in
 * SetRemoteConfigs, the one place that sets ready_.
 */
#include "platform/sdk/DesktopAnalyticsSdk.h"

#include "platform/codec/JsonText.h"
#include "platform/core/TimerManager.h"
#include "platform/sdk/FileRemoteConfigSdk.h"

namespace af {

void DesktopAnalyticsSdk::Start() {
  Write("start", {}, {});
  // Without a file there is no answer to wait for: the configuration is ready at once, and empty,
  // so every value is its default.
  if (settings_.RemoteConfigFile.empty()) {
    // Values handed over before Start have already set ready_, so they are not replaced by empty
    // ones.
    if (!ready_) SetRemoteConfigs({}, {});
    return;
  }
  // While the timer handle is live, another Start still logs its line but sets no second timer.
  if (!loadTimer_.IsDisposed()) return;
  loadTimer_ = TimerManager::Default().Timer(settings_.RemoteConfigDelaySeconds, [this] {
    loadTimer_.Release();
    IRemoteConfigSdk::Defaults values;
    // An unreadable file leaves the SDK unready, as a failed first answer does.
    if (!FileRemoteConfigSdk::ReadValues(settings_.RemoteConfigFile, &values)) return;
    std::string variant;
    // The variant is taken out of the map, so looking up kVariantKey afterwards gives the caller's
    // default; without that member the variant stays empty.
    if (auto it = values.find(kVariantKey); it != values.end()) {
      variant = it->second;
      values.erase(it);
    }
    SetRemoteConfigs(std::move(values), std::move(variant));
  });
}

void DesktopAnalyticsSdk::DesignEvent(std::string_view eventName) {
  Write("design", "event", eventName);
}

void DesktopAnalyticsSdk::SetCustomDimension01(std::string_view value) {
  Write("dimension01", "value", value);
}

void DesktopAnalyticsSdk::SetCustomDimension02(std::string_view value) {
  Write("dimension02", "value", value);
}

std::string DesktopAnalyticsSdk::GetRemoteConfigsValueAsString(std::string_view key,
                                                               std::string_view defaultValue) const {
  // A key stored with an empty value returns that empty value, not the default.
  auto it = values_.find(key);
  return it == values_.end() ? std::string(defaultValue) : it->second;
}

void DesktopAnalyticsSdk::SetRemoteConfigs(std::map<std::string, std::string, std::less<>> values,
                                           std::string variantId) {
  values_ = std::move(values);
  variantId_ = std::move(variantId);
  ready_ = true;
}

void DesktopAnalyticsSdk::Write(std::string_view type, std::string_view field, std::string_view value) const {
  std::string line = "{\"sdk\":\"analytics\",\"type\":";
  JsonText::AppendString(line, type);
  if (!field.empty()) {
    line.push_back(',');
    JsonText::AppendString(line, field);
    line.push_back(':');
    JsonText::AppendString(line, value);
  }
  line.push_back('}');
  log_.Append(line);
}

}  // namespace af
