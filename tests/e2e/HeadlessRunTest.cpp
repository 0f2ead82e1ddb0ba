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

namespace {

// The game run through the shell with its output (stdout and stderr) in `output`; returns its exit
// code. `timeout` ends a run that would not stop by itself (exit 124), generously for a sanitizer build.
int RunGameTo(const std::string& args, const fs::path& output, int timeoutSeconds = 120) {
  const std::string cmd = "timeout " + std::to_string(timeoutSeconds) + " " + std::string(ANTFEAST_BINARY) +
                          " " + args + " > " + output.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A bad number on the command line stops the program at once with its reason and the usage exit
// code 2, before anything runs: a run is never unbounded by a negative, zero, "nan" or
// out-of-range limit.
TEST(HeadlessRun, BadNumbersOnTheCommandLineAreRefusedWithExitCode2) {
  struct Case {
    const char* args;
    const char* named;  // what the message names
  } cases[] = {
      {"--frames -5", "--frames"},
      {"--frames 0", "--frames"},
      {"--frames 99999999999999999999", "--frames"},
      {"--frames 9223372036854775808", "--frames"},
      {"--frames 1.5", "--frames"},
      {"--frames 0x10", "--frames"},
      {"--seconds -1", "--seconds"},
      {"--seconds 0", "--seconds"},
      {"--seconds nan", "--seconds"},
      {"--seconds inf", "--seconds"},
      {"--seconds 1e400", "--seconds"},
      {"--seconds ten", "--seconds"},
      {"--seed -1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--window 10x10", "--window"},
      {"--window 540x960junk", "--window"},
      {"--network maybe", "--network"},
      {"--background 60", "--background"},
      {"--background 60:-1", "--background"},
      {"--background 5:5 --screenshot shot.png", "--background needs --headless"},
      {"--no-such-flag", "--no-such-flag"},
  };
  auto dir = TempDir("flags");
  for (const auto& c : cases) {
    const auto data = dir / "data";
    const auto output = dir / "out.txt";
    EXPECT_EQ(RunGameTo(std::string("--headless --network online ") + c.args + " --data-dir " + data.string(),
                        output),
              2)
        << c.args;
    const std::string said = ReadAll(output);
    EXPECT_NE(said.find(c.named), std::string::npos) << c.args << ": " << said;
    EXPECT_FALSE(fs::exists(data)) << c.args << ": nothing runs";
  }
  // The edges that are taken.
  for (const char* args : {"--frames 1", "--seconds 0.05", "--frames 9223372036854775807 --seconds 0.05",
                           "--frames 2 --seed 18446744073709551615"}) {
    EXPECT_EQ(RunGameTo(std::string("--headless --network online ") + args + " --data-dir " +
                            (dir / "data-ok").string(),
                        dir / "out.txt"),
              0)
        << args << ": " << ReadAll(dir / "out.txt");
  }
  fs::remove_all(dir);
}

// No secret is written to a file of the data directory or to the log: after a run that connects
// the attribution SDK and sends it a stage-clear event, with the log on, neither the attribution key
// nor the other keys and password of the build appear anywhere in the clear.
TEST(HeadlessRun, NoSecretReachesTheDataDirectoryOrTheLog) {
  const fs::path built = fs::path(ANTFEAST_BINARY).parent_path() / "assets";
  const auto settings = nlohmann::json::parse(ReadAll(built / "settings.json"));
  const auto keys =
      nlohmann::json::parse(ReadAll(fs::path(ANTFEAST_SOURCE_DIR) / "config" / "keys.dev.json"));
  const std::string attributionKey = settings["tenjin_api_key"];
  ASSERT_GE(attributionKey.size(), 16u);
  std::vector<std::string> secrets{attributionKey, settings["tagged_file_password"]};
  for (const char* tag : {"DBKey", "ServerTimeKey", "ServerTimeIV"}) secrets.push_back(keys[tag]);

  auto dir = TempDir("secrets");
  const auto data = dir / "data";
  const auto log = dir / "log.txt";
  ASSERT_EQ(RunGameTo("--headless --autoplay --seed 3 --seconds 300 --verbose --data-dir " + data.string(),
                      log, 1200),
            0)
      << ReadAll(log);
  const std::string events = ReadAll(data / "events.jsonl");
  const std::string redacted = "\"apiKey\":\"****" + attributionKey.substr(attributionKey.size() - 4) + "\"";
  EXPECT_NE(events.find(R"("type":"connect")"
                        "," +
                        redacted),
            std::string::npos)
      << events;
  EXPECT_NE(events.find(R"("type":"event")"
                        "," +
                        redacted),
            std::string::npos)
      << events;

  std::vector<fs::path> files{log};
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file()) files.push_back(entry.path());
  ASSERT_GE(files.size(), 3u);
  for (const auto& file : files) {
    const std::string bytes = ReadAll(file);
    for (const auto& secret : secrets)
      EXPECT_EQ(bytes.find(secret), std::string::npos) << file << " holds a secret in the clear";
  }
  fs::remove_all(dir);
}

}  // namespace
