// The privacy service: the GDPR zone flag from exact zone names, and the mail drafts: device facts
// in the body, percent-encoding, and the addresses that are refused.
#include "ui/GDPRService.h"

#include <gtest/gtest.h>

#include "platform/device/UrlOpener.h"

namespace af {
namespace {

TEST(GDPRService, ExactZoneNamesOnly) {
  EXPECT_EQ(GDPRService::GdprTimeZoneNames().size(), 37u);
  struct Case {
    const char* zone;
    bool gdpr;
  } cases[] = {{"Europe/Paris", true},
               {"Atlantic/Canary", true},
               {"Europe/Zurich", true},
               {"Europe/Moscow", false},
               {"europe/paris", false},
               {"Europe/Paris ", false},
               {"", false},
               {"Asia/Tokyo", false}};
  for (const auto& c : cases) EXPECT_EQ(GDPRService(c.zone).IsGDPRTimeZone(), c.gdpr) << c.zone;
}

class GDPRServiceMail : public ::testing::Test {
 protected:
  void SetUp() override {
    UrlOpener::SetRecordOnly(true);
    UrlOpener::Reset();
  }
  void TearDown() override { UrlOpener::Reset(); }
  static GDPRService Service() {
    GDPRService::DeviceFacts facts;
    facts.OsName = [] { return std::string("Android OS 13 / API-33"); };
    facts.AppVersion = [] { return std::string("1.4.0"); };
    facts.Model = [] { return std::string("Pixel 7"); };
    facts.AdvertisingId = [] { return std::string("38400000-8cf0-11bd-b23e-10b96e40000d"); };
    return GDPRService("Europe/Paris", nullptr, facts);
  }
};

TEST_F(GDPRServiceMail, TheBodyGetsTheDeviceFactsAndSubjectAndBodyArePercentEncoded) {
  GDPRService service = Service();
  ASSERT_TRUE(service.OpenMailer("support@antfeast.example.invalid", "Help & feedback?",
                                 "OS: {os_name}\nApp: {app_version} ({os_name})\n{model} {idfa}"));
  ASSERT_EQ(UrlOpener::Opened().size(), 1u);
  EXPECT_EQ(UrlOpener::Opened()[0],
            "mailto:support@antfeast.example.invalid"
            "?subject=Help%20%26%20feedback%3F"
            "&body=OS%3A%20Android%20OS%2013%20%2F%20API-33%0AApp%3A%201.4.0%20%28Android%20OS%2013%20%2F%"
            "20API-33%29"
            "%0APixel%207%2038400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(GDPRServiceMail, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b+c", "a%20b%2Bc"},
      {"&=?#/%", "%26%3D%3F%23%2F%25"},
      {"\r\nBcc: x", "%0D%0ABcc%3A%20x"},
      {"caf\xC3\xA9 \xE3\x81\x82", "caf%C3%A9%20%E3%81%82"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GDPRService::PercentEncode(c.text), c.encoded) << c.text;
}

TEST_F(GDPRServiceMail, AddressesThatCouldAddRecipientsOrHeadersAreRefused) {
  const char* refused[] = {"",
                           "a@b.example?cc=evil@x.example",
                           "a@b.example&bcc=evil@x.example",
                           "a%40b.example",
                           "a@b.example#frag",
                           "a @b.example",
                           "a@b.example\n",
                           "a@b.example\r\nBcc: evil@x.example",
                           "\ta@b.example",
                           "key :cs_mail_adress is none!"};
  GDPRService service = Service();
  for (const char* address : refused) {
    EXPECT_FALSE(GDPRService::IsAcceptableMailAddress(address)) << address;
    EXPECT_FALSE(service.OpenMailer(address, "s", "b")) << address;
  }
  EXPECT_TRUE(UrlOpener::Opened().empty());
  EXPECT_TRUE(service.OpenMailer("privacy@antfeast.example.invalid", "s", "b"));
  EXPECT_EQ(UrlOpener::Opened().size(), 1u);
  // Mail drafts go only through the mail path: a mailto address is no web address.
  EXPECT_FALSE(UrlOpener::OpenURL("mailto:a@b.example"));
}

TEST(GDPRService, OnlyHttpsPagesCountAsSecure) {
  struct Case {
    const char* url;
    bool secure;
  } cases[] = {{"https://partners.example.invalid/ads", true},
               {"HTTPS://partners.example.invalid/ads", true},
               {"http://partners.example.invalid/ads", false},
               {"https://", false},
               {"https://a b.example", false},
               {"javascript:alert(1)", false},
               {"mailto:a@b.example", false},
               {"market://details?id=x", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(GDPRService::IsSecureWebAddress(c.url), c.secure) << c.url;
}

}  // namespace
}  // namespace af
