// Desktop device helpers: where the time-zone id comes from, and the install-scoped advertising id.
#include "platform/sdk/DesktopDeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "outside/OutsideTestSupport.h"

namespace af::test {
namespace {

// Checks two device helpers against files the tests make themselves, so the machine's own time
// zone and install do not matter. The time-zone test hands a set of sources to a static function,
// while the id tests build a new DesktopDeviceInfo over a directory for each read. An id that
// comes back the same was therefore kept on disk and not in an object.
class DesktopDeviceInfoTest : public ::testing::Test {
 protected:
  std::filesystem::path Link(const std::string& target) {
    // The counter gives each link its own name: one test makes several, and create_symlink fails
    // on a name already in use.
    auto link = dir_.Path() / ("localtime" + std::to_string(links_++));
    // The target need not exist; a symbolic link only stores the path as text.
    std::filesystem::create_symlink(target, link);
    return link;
  }
  std::filesystem::path File(const std::string& name, const std::string& text) {
    auto file = dir_.Path() / name;
    std::ofstream(file) << text;
    return file;
  }

  ScratchDir dir_;
  int links_ = 0;
};

TEST_F(DesktopDeviceInfoTest, TheTimeZoneComesFromTheFirstSourceThatNamesOne) {
  // The second line must not become part of the id.
  const auto timezoneFile = File("timezone", "Asia/Tokyo\nignored\n");
  const auto missing = dir_.Path() / "missing";
  struct Case {
    const char* name;
    DesktopDeviceInfo::Sources sources;
    const char* expected;
  };
  // Each set of sources lists the TZ value, the localtime link and the timezone file, tried in
  // that order. A source that names no zone passes the question on: a link to /etc/some/file has
  // no zoneinfo part, so the file's Asia/Tokyo is used.
  const Case cases[] = {
      {"TZ wins",
       {"Europe/Berlin", Link("/usr/share/zoneinfo/America/New_York"), timezoneFile},
       "Europe/Berlin"},
      {"TZ with a colon", {":Europe/Rome", missing, missing}, "Europe/Rome"},
      {"empty TZ looks further",
       {"", Link("/usr/share/zoneinfo/Europe/Madrid"), timezoneFile},
       "Europe/Madrid"},
      {"link target below zoneinfo",
       {std::nullopt, Link("../usr/share/zoneinfo/Europe/Paris"), timezoneFile},
       "Europe/Paris"},
      {"posix subtree",
       {std::nullopt, Link("/usr/share/zoneinfo/posix/Europe/Oslo"), missing},
       "Europe/Oslo"},
      {"link without zoneinfo", {std::nullopt, Link("/etc/some/file"), timezoneFile}, "Asia/Tokyo"},
      {"timezone file only", {std::nullopt, missing, timezoneFile}, "Asia/Tokyo"},
      {"nothing at all", {std::nullopt, missing, missing}, ""},
      {"a directory where the file should be", {std::nullopt, missing, dir_.Path()}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesktopDeviceInfo::TimeZoneIdFrom(c.sources), c.expected);
  }
}

TEST_F(DesktopDeviceInfoTest, TheAdvertisingIdIsAUuidKeptForTheInstall) {
  // The fixed 4 and the [89ab] are the version and variant digits of a random UUID.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string first = DesktopDeviceInfo({}, dir_.Path()).AdvertisingId();
  EXPECT_TRUE(std::regex_match(first, uuid)) << first;
  EXPECT_EQ(DesktopDeviceInfo({}, dir_.Path()).AdvertisingId(), first) << "stable across runs";

  ScratchDir otherInstall;
  EXPECT_NE(DesktopDeviceInfo({}, otherInstall.Path()).AdvertisingId(), first);
}

TEST_F(DesktopDeviceInfoTest, ADamagedIdFileIsReplacedByANewId) {
  File(std::string(DesktopDeviceInfo::kAdvertisingIdFile), "garbage");
  const std::string id = DesktopDeviceInfo({}, dir_.Path()).AdvertisingId();
  // 32 hex digits and 4 hyphens make 36, which the 7 characters of "garbage" cannot pass for.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(DesktopDeviceInfo({}, dir_.Path()).AdvertisingId(), id);
}

TEST_F(DesktopDeviceInfoTest, WithoutAPlaceToKeepItThereIsNoId) {
  // The parent directories are missing, so no id could be kept; the answer is empty instead of an
  // id that would differ on each run.
  EXPECT_EQ(DesktopDeviceInfo({}, dir_.Path() / "no" / "such" / "dir").AdvertisingId(), "");
}

}  // namespace
}  // namespace af::test
