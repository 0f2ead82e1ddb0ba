#pragma once
// Whether the device is in a GDPR time zone, decided once when the service is made. The consent
// popups, the settings button and the partner links follow this flag.
#include <string>
#include <string_view>
#include <vector>

namespace af {

class GDPRService {
 public:
  GDPRService();
  // For tests and tools: the flag for a given zone name.
  explicit GDPRService(std::string_view timeZoneName);
  bool IsGDPRTimeZone() const { return _isGDPRTimeZone; }
  static const std::vector<std::string_view>& GdprTimeZoneNames();

 private:
  void InitIsGDPRTimeZone(std::string_view tz);
  bool _isGDPRTimeZone = false;
};

}  // namespace af
