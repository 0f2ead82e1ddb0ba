// The GDPR zone flag: exact zone names, an unknown zone outside.
#include "ui/GDPRService.h"

#include <gtest/gtest.h>

namespace af {
namespace {

TEST(GDPRService, ExactZoneNamesOnly) {
  EXPECT_EQ(GDPRService::GdprTimeZoneNames().size(), 37u);
  struct Case {
    const char* zone;
    bool gdpr;
  } cases[] = {{"Europe/Paris", true},   {"Atlantic/Canary", true}, {"Europe/Zurich", true},
               {"Europe/Moscow", false}, {"europe/paris", false},   {"Europe/Paris ", false},
               {"", false},              {"Asia/Tokyo", false}};
  for (const auto& c : cases) EXPECT_EQ(GDPRService(c.zone).IsGDPRTimeZone(), c.gdpr) << c.zone;
}

}  // namespace
}  // namespace af
