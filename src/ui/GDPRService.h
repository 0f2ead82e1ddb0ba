#pragma once
// The privacy layer's service: whether the device is in a GDPR time zone (decided once when the
// service is made), the partner privacy links, and the support and data-deletion mails. The consent
// popups, the settings button and the partner links follow its flag.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "base/ServiceInterfaces.h"

namespace af {

class ZnDataManagerModel;
struct GDPRPartnerLinkEntity;

class GDPRService : public IGDPRService {
 public:
  // What a mail tells support about the device. An empty function takes the device's own answer.
  struct DeviceFacts {
    std::function<std::string()> OsName, AppVersion, Model, AdvertisingId;
  };

  GDPRService();
  // For tests and tools: the flag for a given zone name, the partner links of `model` (the data
  // manager's catalogue when null) and the device facts the mails carry.
  explicit GDPRService(std::string_view timeZoneName, ZnDataManagerModel* model = nullptr,
                       DeviceFacts facts = {});

  bool IsGDPRTimeZone() const override { return _isGDPRTimeZone; }
  static const std::vector<std::string_view>& GdprTimeZoneNames();

  using PartnerLink = GDPRPartnerLink;

  // The catalogue's partner links, in list order; empty before the catalogue exists.
  const std::vector<GDPRPartnerLinkEntity>& GetGDPRPartnerLinks() const;
  // The same as plain texts, so the popups need not know the record types.
  std::vector<PartnerLink> PartnerLinks() const override;

  void OpenContactUsMailer() override;
  void OpenDeleteAllMyDataMailer() override;
  // Fills the device facts into `body`, percent-encodes subject and body and opens the mail draft.
  // A refused address opens nothing (logged); returns whether a draft was opened.
  bool OpenMailer(std::string_view address, std::string_view subject, std::string_view body);
  std::string GetIDFA() const;

  // The body with "{os_name}", "{app_version}", "{model}" and "{idfa}" replaced, in that order.
  std::string FillMailBody(std::string body) const;
  // RFC 3986: unreserved characters stay, every other byte of the UTF-8 text becomes %XX.
  static std::string PercentEncode(std::string_view text);
  // A mail address that cannot add a header, a second query or a fragment to the mail draft.
  static bool IsAcceptableMailAddress(std::string_view address);
  // Addresses from master data are opened only when they are https addresses.
  static bool IsSecureWebAddress(std::string_view url);

 private:
  void InitIsGDPRTimeZone(std::string_view tz);
  std::string Fact(const std::function<std::string()>& given, std::string (*fallback)()) const;

  bool _isGDPRTimeZone = false;
  ZnDataManagerModel* model_ = nullptr;
  DeviceFacts facts_;
};

}  // namespace af
