// keyfile --release (always on in a release build): a development key set or password source is
// refused by its content under any file name, without writing; a release key set of its own is
// written as ever.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/StorageTestSupport.h"
#include "tools/ToolTestSupport.h"

namespace af {
namespace {

using test::FixturePath;
using test::RunTool;
using test::TempDir;
namespace fs = std::filesystem;

// ANTFEAST_SOURCE_DIR is fixed at compile time, so the tests read the config folder of the source
// tree itself. The path is not checked here: a missing file shows up in the caller, where
// copy_file or the JSON parse throws and the test fails.
fs::path DevFile(const std::string& name) {
  return fs::path(ANTFEAST_SOURCE_DIR) / "config" / name;
}

TEST(KeyfileRelease, RefusesARenamedCopyOfTheDevelopmentKeySet) {
  TempDir dir("keyfile-release");
  const auto renamed = dir / "keys.release.json";
  // An exact copy keeps every byte, so the new file name is the one difference the tool could be
  // misled by. copy_file throws if the target exists, which a fresh TempDir rules out.
  fs::copy_file(DevFile("keys.dev.json"), renamed);
  const auto out = dir / "Data.bytes";
  // The password source is the test fixture, not the development settings, so the key set is the
  // one development input and the refusal can be pinned on it.
  auto run =
      RunTool("keyfile", {"--settings", renamed.string(), "--password-from",
                          FixturePath("settings.test.json").string(), "--out", out.string(), "--release"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("refuses the key set " + renamed.string()), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(out));
}

TEST(KeyfileRelease, RefusesAnUnmarkedCopyAndTheDevelopmentPasswordSource) {
  TempDir dir("keyfile-release");
  // With both marker fields gone only the key values can give the set away. Erasing by name does
  // nothing if the field is absent, so the test still runs if a marker is dropped from the source
  // file.
  auto keys = nlohmann::json::parse(test::ReadText(DevFile("keys.dev.json")));
  keys.erase("development");
  keys.erase("_comment");
  const auto unmarked = dir / "keys.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool is started on it.
  std::ofstream(unmarked) << keys.dump(4);
  const auto out = dir / "Data.bytes";
  auto run =
      RunTool("keyfile", {"--settings", unmarked.string(), "--password-from",
                          FixturePath("settings.test.json").string(), "--out", out.string(), "--release"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("development value"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find(keys["DBKey"].get<std::string>()), std::string::npos) << "the value is never shown";
  EXPECT_FALSE(fs::exists(out));

  // The second half swaps the roles: the key set is now the test fixture and the password source
  // is the development one. The check just above showed that the output file does not exist, so
  // its absence after this run is this run's result too.
  const auto settings = dir / "settings.json";
  fs::copy_file(DevFile("settings.dev.json"), settings);
  run = RunTool("keyfile", {"--settings", FixturePath("keys.test.json").string(), "--password-from",
                            settings.string(), "--out", out.string(), "--release"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("refuses the settings " + settings.string()), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(out));
}

// The counterpart of the refusals: the same arguments with both inputs taken from the fixtures.
// Without it, a tool that refused everything under --release would pass the two tests above.
TEST(KeyfileRelease, WritesAReleaseKeySetOfItsOwn) {
  TempDir dir("keyfile-release");
  const auto out = dir / "Data.bytes";
  auto run =
      RunTool("keyfile", {"--settings", FixturePath("keys.test.json").string(), "--password-from",
                          FixturePath("settings.test.json").string(), "--out", out.string(), "--release"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(fs::exists(out));
}

}  // namespace
}  // namespace af
