/*
 * Decides from the device's time zone whether the GDPR rules apply, supplies the partner links and
 * drafts the support and deletion mails. The zone is checked once, in the constructor, and the
 * popups read the resulting flag. A mail takes its address, subject and body from the word list;
 * OpenMailer checks the address, fills the device facts into the body, encodes both texts and
 * hands the draft to UrlOpener.
 */
#include "ui/GDPRService.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include "base/Globals.h"
#include "base/Service.h"
#include "base/ZnAppVersion.h"
#include "data/ZnDataManager.h"
#include "data/records/MiscMasterRecords.h"
#include "outside/CommonNativePlugin.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "services/WordService.h"

namespace af {

namespace {

// The system's name and release ("Linux 6.1.0"), and the machine it runs on. POSIX gives both on
// the desktop and on phones alike; an answer that cannot be had is the empty text.
std::string SystemDescription() {
  utsname u{};
  if (uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release;
}

std::string MachineDescription() {
  utsname u{};
  if (uname(&u) != 0) return {};
  return u.machine;
}

std::string AdvertisingId() {
  return CommonNativePlugin::GetAndroidADID();
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that itself contains the token
  // is not replaced again and the loop ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

const std::vector<std::string_view>& GDPRService::GdprTimeZoneNames() {
  // The views point at string literals, so they stay valid for the whole run.
  static const std::vector<std::string_view> names = {
      "Europe/Vienna",    "Europe/Brussels",   "Europe/Sofia",      "Europe/Zagreb",      "Asia/Famagusta",
      "Asia/Nicosia",     "Europe/Prague",     "Europe/Copenhagen", "Europe/Tallinn",     "Europe/Helsinki",
      "Europe/Paris",     "Europe/Berlin",     "Europe/Athens",     "Europe/Budapest",    "Europe/Dublin",
      "Europe/Rome",      "Europe/Riga",       "Europe/Vilnius",    "Europe/Luxembourg",  "Europe/Malta",
      "Europe/Amsterdam", "Europe/Warsaw",     "Europe/Lisbon",     "Atlantic/Azores",    "Atlantic/Madeira",
      "Europe/Bucharest", "Europe/Bratislava", "Europe/Ljubljana",  "Europe/Madrid",      "Atlantic/Canary",
      "Africa/Ceuta",     "Europe/Stockholm",  "Europe/Vaduz",      "Atlantic/Reykjavik", "Europe/Oslo",
      "Europe/London",    "Europe/Zurich"};
  return names;
}

GDPRService::GDPRService() {
  InitIsGDPRTimeZone(CommonNativePlugin::GetTimeZoneNeme());
}

// The model is kept as a bare pointer and read on each request for links, so it has to outlive the
// service.
GDPRService::GDPRService(std::string_view timeZoneName, ZnDataManagerModel* model, DeviceFacts facts)
    : model_(model), facts_(std::move(facts)) {
  InitIsGDPRTimeZone(timeZoneName);
}

void GDPRService::InitIsGDPRTimeZone(std::string_view tz) {
  Log::Debug("white", "timeZoneName[" + std::string(tz) + "]");
  const auto& names = GdprTimeZoneNames();
  // Exact matches only; an unknown zone (the empty text) counts as outside.
  _isGDPRTimeZone = std::find(names.begin(), names.end(), tz) != names.end();
}

// A model given to the constructor wins over the global catalogue. The static empty list gives the
// returned reference something lasting to point at while neither exists.
const std::vector<GDPRPartnerLinkEntity>& GDPRService::GetGDPRPartnerLinks() const {
  if (model_) return model_->GDPRPartnerLinkList;
  if (GD::I()) return GD::M().GDPRPartnerLinkList;
  static const std::vector<GDPRPartnerLinkEntity> none;
  return none;
}

std::vector<GDPRService::PartnerLink> GDPRService::PartnerLinks() const {
  std::vector<PartnerLink> links;
  for (const auto& row : GetGDPRPartnerLinks())
    links.push_back({row.Title.value_or(""), row.Url.value_or("")});
  return links;
}

void GDPRService::OpenContactUsMailer() {
  auto& words = Service::Word();
  OpenMailer(words.GetWord("cs_mail_adress"), words.GetWord("cs_mail_subject"),
             words.GetWord("cs_mail_body"));
}

void GDPRService::OpenDeleteAllMyDataMailer() {
  auto& words = Service::Word();
  OpenMailer(words.GetWord("delete_all_my_data_mail_adress"),
             words.GetWord("delete_all_my_data_mail_subject"), words.GetWord("delete_all_my_data_mail_body"));
}

std::string GDPRService::GetIDFA() const {
  return Fact(facts_.AdvertisingId, &AdvertisingId);
}

std::string GDPRService::Fact(const std::function<std::string()>& given, std::string (*fallback)()) const {
  // Only an unset function falls back to the device; one that returns an empty text is taken at
  // its word.
  return given ? given() : fallback();
}

// Works on plain text and has to run before the encoding, which would turn the braces of a token
// into %7B and %7D. Each fact is filled in by its own pass, so a token inside an earlier fact is
// still replaced by a later pass.
std::string GDPRService::FillMailBody(std::string body) const {
  ReplaceAll(body, "{os_name}", Fact(facts_.OsName, &SystemDescription));
  ReplaceAll(body, "{app_version}", Fact(facts_.AppVersion, &ZnAppVersion::GetAppVersion));
  ReplaceAll(body, "{model}", Fact(facts_.Model, &MachineDescription));
  ReplaceAll(body, "{idfa}", GetIDFA());
  return body;
}

std::string GDPRService::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // A plain char may be negative, which std::isalnum does not allow and which would spoil the
    // shift below.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // The high four bits come first: '&' is 0x26 and becomes %26, and a two-byte é becomes
      // %C3%A9.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

bool GDPRService::IsAcceptableMailAddress(std::string_view address) {
  // '?' and '&' would start or extend the draft's query (adding recipients or headers), '%' would
  // smuggle encoded ones in, '#' would cut the draft, and white space or a line break would end
  // the address for some mail handlers.
  if (address.empty()) return false;
  return std::none_of(address.begin(), address.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f || ch == '?' || ch == '&' || ch == '%' || ch == '#';
  });
}

bool GDPRService::IsSecureWebAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return UrlOpener::IsAllowed(url);
}

bool GDPRService::OpenMailer(std::string_view address, std::string_view subject, std::string_view body) {
  if (!IsAcceptableMailAddress(address)) {
    Log::Warn("refused to open a mail to an address of an unexpected form");
    return false;
  }
  // An '&' or '=' inside either text is encoded, so the only separators in the query are the ones
  // written here. The address goes in unencoded, which is why it is checked first.
  const std::string query =
      "subject=" + PercentEncode(subject) + "&body=" + PercentEncode(FillMailBody(std::string(body)));
  return UrlOpener::OpenMail(address, query);
}

}  // namespace af
