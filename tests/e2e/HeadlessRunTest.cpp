// The built program run as a user or a script runs it: headless to the game scene, and offscreen
// to a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) {
  auto dir = fs::temp_directory_path() / ("antfeast-e2e-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

int RunGame(const std::string& args, const std::string& env = "") {
  const std::string cmd = env + std::string(ANTFEAST_BINARY) + " " + args + " > /dev/null 2>&1";
  return std::system(cmd.c_str());
}

TEST(HeadlessRun, BootsIntoTheGameAndReportsItsSteps) {
  auto dir = TempDir("headless");
  const auto report = dir / "r.json";
  ASSERT_EQ(RunGame("--headless --network online --frames 120 --data-dir " + (dir / "data").string() + " --report " +
                report.string()),
            0);
  std::ifstream in(report);
  ASSERT_TRUE(in) << "no report written";
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "InGame");
  EXPECT_EQ(j["frames"], 120);
  EXPECT_EQ(j["boot"]["completed"], true);
  const std::vector<std::string> steps = j["boot"]["steps"];
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "settings");
  EXPECT_EQ(steps.back(), "load_ingame");
  fs::remove_all(dir);
}

TEST(HeadlessRun, OfflineStopsInTheLoadingScene) {
  auto dir = TempDir("offline");
  const auto report = dir / "r.json";
  ASSERT_EQ(RunGame("--headless --network offline --frames 120 --data-dir " + (dir / "data").string() + " --report " +
                report.string()),
            0);
  std::ifstream in(report);
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "Loading");
  EXPECT_EQ(j["boot"]["completed"], false);
  EXPECT_EQ(j["boot"]["stopped_at"], "no_network");
  fs::remove_all(dir);
}

TEST(HeadlessRun, SaveDataThatDoesNotOpenStopsTheBootAndIsLeftAlone) {
  auto dir = TempDir("store");
  fs::create_directories(dir / "data");
  const auto db = dir / "data" / "tmp.png";
  const std::string garbage = "this is not an encrypted database, but it is somebody's file";
  std::ofstream(db, std::ios::binary) << garbage;
  const auto report = dir / "r.json";
  ASSERT_EQ(RunGame("--headless --network online --frames 60 --data-dir " + (dir / "data").string() + " --report " +
                    report.string()),
            0);
  std::ifstream in(report);
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "Loading");
  EXPECT_EQ(j["boot"]["stopped_at"], "store_error");
  ASSERT_TRUE(j["popup"].is_object());
  EXPECT_EQ(j["popup"]["title"], "Error");
  EXPECT_EQ(j["popup"]["message"], "The save data could not be opened.");
  std::ifstream kept(db, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(bytes, garbage);
  fs::remove_all(dir);
}

TEST(HeadlessRun, ScreenshotShowsTheClearColour) {
  auto dir = TempDir("shot");
  const auto shot = dir / "shot.png";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The GL driver, loaded and unloaded at run time, keeps one small allocation that a sanitizer
  // build's leak checker cannot attribute; it is not ours.
  ASSERT_EQ(RunGame("--screenshot " + shot.string() + " --frames 3 --data-dir " + (dir / "data").string(),
                    "ASAN_OPTIONS=detect_leaks=0 "),
            0);
  af::Image image;
  ASSERT_EQ(af::ReadPng(shot.string(), image), "");
  EXPECT_EQ(image.Width, 540);
  EXPECT_EQ(image.Height, 960);
  // The centre pixel is the window's sky-blue clear colour.
  const uint8_t* p = image.At(image.Width / 2, image.Height / 2);
  EXPECT_NEAR(p[0], 140, 3);
  EXPECT_NEAR(p[1], 204, 3);
  EXPECT_NEAR(p[2], 237, 3);
  fs::remove_all(dir);
}

}  // namespace

// A first start in a GDPR time zone waits on the terms popup; elsewhere the boot goes straight on.
TEST(HeadlessRun, AFirstStartInAGdprZoneWaitsForTheTerms) {
  struct Case {
    const char* zone;
    bool waits;
  } cases[] = {{"Europe/Berlin", true}, {"Asia/Tokyo", false}};
  for (const auto& c : cases) {
    auto dir = TempDir(std::string("tz-") + (c.waits ? "gdpr" : "other"));
    const auto report = dir / "r.json";
    ASSERT_EQ(RunGame("--headless --network online --frames 150 --data-dir " + (dir / "data").string() +
                          " --report " + report.string(),
                      std::string("TZ=") + c.zone + " "),
              0);
    std::ifstream in(report);
    auto j = nlohmann::json::parse(in);
    if (c.waits) {
      EXPECT_EQ(j["scene"], "Loading") << c.zone;
      ASSERT_TRUE(j["popup"].is_object()) << c.zone;
      EXPECT_EQ(j["popup"]["type"], "ConfirmationOfTermsPopup");
      const std::vector<std::string> steps = j["boot"]["steps"];
      EXPECT_EQ(steps.back(), "terms");
    } else {
      EXPECT_EQ(j["scene"], "InGame") << c.zone;
      EXPECT_TRUE(j["popup"].is_null()) << c.zone;
    }
    fs::remove_all(dir);
  }
}
