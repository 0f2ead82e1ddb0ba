/*
 * Each call builds one JSON line and appends it to log_, keeping no state between calls, so
 * SendEvent does not depend on an earlier Connect. AppendString supplies the quotes around values,
 * which is why the literals leave them out.
 */
#include "platform/sdk/DesktopAttributionSdk.h"

#include <string>

#include "platform/codec/JsonText.h"
#include "platform/sdk/SecretRedaction.h"

namespace af {

void DesktopAttributionSdk::Connect(std::string_view apiKey) {
  std::string line = "{\"sdk\":\"attribution\",\"type\":\"connect\",\"apiKey\":";
  JsonText::AppendString(line, RedactSecret(apiKey));
  line.push_back('}');
  log_.Append(line);
}

void DesktopAttributionSdk::SendEvent(std::string_view apiKey, std::string_view eventName) {
  std::string line = "{\"sdk\":\"attribution\",\"type\":\"event\",\"apiKey\":";
  JsonText::AppendString(line, RedactSecret(apiKey));
  line += ",\"event\":";
  JsonText::AppendString(line, eventName);
  line.push_back('}');
  log_.Append(line);
}

}  // namespace af
