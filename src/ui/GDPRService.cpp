#include "ui/GDPRService.h"

#include <algorithm>

#include "outside/CommonNativePlugin.h"
#include "platform/core/Log.h"

namespace af {

const std::vector<std::string_view>& GDPRService::GdprTimeZoneNames() {
  static const std::vector<std::string_view> names = {
      "Europe/Vienna",     "Europe/Brussels", "Europe/Sofia",    "Europe/Zagreb",   "Asia/Famagusta",
      "Asia/Nicosia",      "Europe/Prague",   "Europe/Copenhagen", "Europe/Tallinn", "Europe/Helsinki",
      "Europe/Paris",      "Europe/Berlin",   "Europe/Athens",   "Europe/Budapest", "Europe/Dublin",
      "Europe/Rome",       "Europe/Riga",     "Europe/Vilnius",  "Europe/Luxembourg", "Europe/Malta",
      "Europe/Amsterdam",  "Europe/Warsaw",   "Europe/Lisbon",   "Atlantic/Azores", "Atlantic/Madeira",
      "Europe/Bucharest",  "Europe/Bratislava", "Europe/Ljubljana", "Europe/Madrid", "Atlantic/Canary",
      "Africa/Ceuta",      "Europe/Stockholm", "Europe/Vaduz",   "Atlantic/Reykjavik", "Europe/Oslo",
      "Europe/London",     "Europe/Zurich"};
  return names;
}

GDPRService::GDPRService() { InitIsGDPRTimeZone(CommonNativePlugin::GetTimeZoneNeme()); }
GDPRService::GDPRService(std::string_view timeZoneName) { InitIsGDPRTimeZone(timeZoneName); }

void GDPRService::InitIsGDPRTimeZone(std::string_view tz) {
  Log::Debug("white", "timeZoneName[" + std::string(tz) + "]");
  const auto& names = GdprTimeZoneNames();
  // Exact matches only; an unknown zone (the empty text) counts as outside.
  _isGDPRTimeZone = std::find(names.begin(), names.end(), tz) != names.end();
}

}  // namespace af
