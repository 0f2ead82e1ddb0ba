#pragma once
// The install-attribution SDK: an instance per API key that is connected once and sends named events.
#include <string_view>

namespace af {

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void Connect(std::string_view apiKey) = 0;
  virtual void SendEvent(std::string_view apiKey, std::string_view eventName) = 0;
};

}  // namespace af
