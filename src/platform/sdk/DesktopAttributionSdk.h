#pragma once
// The attribution SDK on the desktop: connections and events are lines of events.jsonl. The API key
// is a secret and is written redacted (RedactSecret: "****" and its last four characters), never in
// the clear.
//   {"sdk":"attribution","type":"connect","apiKey":"****<last 4>"}
//   {"sdk":"attribution","type":"event","apiKey":"****<last 4>","event":"<name>"}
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
