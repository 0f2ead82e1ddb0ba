// The built program run as a user or a script runs it: headless to the game scene, and offscreen
// to a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/Bitmap.h"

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
  ASSERT_EQ(RunGame("--headless --network online --frames 120 --data-dir " + (dir / "data").string() +
                    " --report " + report.string()),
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

// What the balance report reads: the bot leaves the first stage within five minutes, and the run's
// session records each stage entered with what the bot brought to it.
TEST(HeadlessRun, TheBotsRunReportsEachStageItEntered) {
  auto dir = TempDir("autoplay");
  const auto report = dir / "r.json";
  ASSERT_EQ(RunGame("--headless --autoplay --seed 3 --seconds 300 --data-dir " + (dir / "data").string() +
                    " --report " + report.string()),
            0);
  std::ifstream in(report);
  ASSERT_TRUE(in) << "no report written";
  const auto session = nlohmann::json::parse(in)["session"];
  const auto& entries = session["stage_entries"];
  ASSERT_GE(entries.size(), 2u) << session.dump();
  EXPECT_EQ(entries[0]["stage_order_id"], 1);
  EXPECT_EQ(entries[0]["stage_id"], 1);
  EXPECT_EQ(entries[0]["at"], 0.0);
  EXPECT_EQ(entries[0]["upgrade_levels"], 0);
  EXPECT_EQ(entries[1]["stage_order_id"], 2);
  EXPECT_EQ(entries[1]["stage_id"], 2);
  EXPECT_GT(entries[1]["at"].get<double>(), 60.0);
  EXPECT_GT(entries[1]["upgrade_levels"].get<int>(), 3) << "the bot shopped on the first stage";
  EXPECT_GT(entries[1]["power"].get<double>(), entries[0]["power"].get<double>());
  int levels = 0;
  for (const char* line : {"ant_number", "ant_scale", "ant_animation", "player_speed", "player_capacity",
                           "trolley_speed", "trolley_capacity"})
    levels += session["upgrade_levels"][line].get<int>();
  EXPECT_GE(levels, entries.back()["upgrade_levels"].get<int>()) << "levels are never lost";
  fs::remove_all(dir);
}

TEST(HeadlessRun, OfflineStopsInTheLoadingScene) {
  auto dir = TempDir("offline");
  const auto report = dir / "r.json";
  ASSERT_EQ(RunGame("--headless --network offline --frames 120 --data-dir " + (dir / "data").string() +
                    " --report " + report.string()),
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
  ASSERT_EQ(RunGame("--headless --network online --frames 60 --data-dir " + (dir / "data").string() +
                    " --report " + report.string()),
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

// Pixels of a screenshot that pass a colour test, inside a box of fractions of the picture.
int CountPixels(const af::Bitmap& image, float x0, float y0, float x1, float y1,
                bool (*test)(const uint8_t*)) {
  int n = 0;
  for (int y = static_cast<int>(y0 * image.Height); y < static_cast<int>(y1 * image.Height); ++y)
    for (int x = static_cast<int>(x0 * image.Width); x < static_cast<int>(x1 * image.Width); ++x)
      if (test(image.At(x, y))) ++n;
  return n;
}

TEST(HeadlessRun, ScreenshotShowsTheLoadingScreen) {
  auto dir = TempDir("shot");
  const auto shot = dir / "shot.png";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The GL driver, loaded and unloaded at run time, keeps one small allocation that a sanitizer
  // build's leak checker cannot attribute; it is not ours.
  ASSERT_EQ(RunGame("--screenshot " + shot.string() + " --frames 2 --data-dir " + (dir / "data").string(),
                    "ASAN_OPTIONS=detect_leaks=0 "),
            0);
  af::Bitmap image;
  ASSERT_EQ(af::ReadPng(shot.string(), image), "");
  EXPECT_EQ(image.Width, 540);
  EXPECT_EQ(image.Height, 960);
  // Sky at the top, the cream title letters in the upper third, green ground at the bottom.
  const uint8_t* sky = image.At(image.Width / 2, 4);
  EXPECT_GT(sky[2], sky[0] + 40);
  EXPECT_GT(
      CountPixels(image, 0.05f, 0.18f, 0.95f, 0.32f,
                  [](const uint8_t* p) { return p[0] > 235 && p[1] > 225 && p[2] > 190 && p[2] < 240; }),
      500);
  EXPECT_GT(CountPixels(image, 0.f, 0.85f, 1.f, 0.9f,
                        [](const uint8_t* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }),
            1000);
  fs::remove_all(dir);
}

// The boot's stopping popups, drawn: their window, title and button are on the picture.
TEST(HeadlessRun, ScreenshotsShowTheBootsStoppingPopups) {
  struct Case {
    const char* name;
    const char* args;
    const char* title;
    const char* message;
  } cases[] = {
      {"offline", "--content-url http://127.0.0.1:9/none", "Error", "Network is unstable..."},
      {"update", "--app-version 0.0.1", "Notice", "Please update to the latest version from the store"}};
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (const auto& c : cases) {
    auto dir = TempDir(std::string("popup-") + c.name);
    const auto shot = dir / "shot.png";
    const auto report = dir / "r.json";
    ASSERT_EQ(RunGame("--screenshot " + shot.string() + " --frames 90 --report " + report.string() + " " +
                          c.args + " --data-dir " + (dir / "data").string(),
                      "ASAN_OPTIONS=detect_leaks=0 "),
              0);
    std::ifstream in(report);
    auto j = nlohmann::json::parse(in);
    ASSERT_TRUE(j["popup"].is_object()) << c.name;
    EXPECT_EQ(j["popup"]["title"], c.title);
    EXPECT_EQ(j["popup"]["message"], c.message);
    af::Bitmap image;
    ASSERT_EQ(af::ReadPng(shot.string(), image), "") << c.name;
    // The window's near-white body across the middle, with dark text on it, and the green button.
    EXPECT_GT(CountPixels(image, 0.15f, 0.42f, 0.85f, 0.56f,
                          [](const uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 230; }),
              10000)
        << c.name;
    EXPECT_GT(CountPixels(image, 0.15f, 0.42f, 0.85f, 0.56f,
                          [](const uint8_t* p) { return p[0] < 120 && p[1] < 120 && p[2] < 130; }),
              200)
        << c.name;
    EXPECT_GT(CountPixels(image, 0.3f, 0.58f, 0.7f, 0.68f,
                          [](const uint8_t* p) { return p[1] > 170 && p[0] < 120 && p[2] < 130; }),
              3000)
        << c.name;
    fs::remove_all(dir);
  }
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
