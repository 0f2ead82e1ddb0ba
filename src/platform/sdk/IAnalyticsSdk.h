#pragma once
// The analytics SDK as the game uses it: design events, two custom dimensions, and the SDK's own
// remote configuration with its A/B-testing variant.
#include <string>
#include <string_view>

namespace af {

class IAnalyticsSdk {
 public:
  virtual ~IAnalyticsSdk() = default;
  virtual void Start() = 0;
  virtual void DesignEvent(std::string_view eventName) = 0;
  virtual void SetCustomDimension01(std::string_view value) = 0;
  virtual void SetCustomDimension02(std::string_view value) = 0;
  virtual bool IsRemoteConfigsReady() const = 0;
  virtual std::string GetRemoteConfigsValueAsString(std::string_view key,
                                                    std::string_view defaultValue) const = 0;
  virtual std::string GetABTestingId() const = 0;
};

}  // namespace af
