#pragma once
// The attribution SDK on the desktop: connections and events are lines of events.jsonl.
//   {"sdk":"attribution","type":"connect","apiKey":"<key>"}
//   {"sdk":"attribution","type":"event","apiKey":"<key>","event":"<name>"}
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/IAttributionSdk.h"

namespace af {

class DesktopAttributionSdk : public IAttributionSdk {
 public:
  explicit DesktopAttributionSdk(EventLogFile log = EventLogFile()) : log_(std::move(log)) {}

  void Connect(std::string_view apiKey) override;
  void SendEvent(std::string_view apiKey, std::string_view eventName) override;

 private:
  EventLogFile log_;
};

}  // namespace af
