// keyfile: the key file it writes holds the three tags in their forms and reads back with --get and
// with the game's own reader; malformed key sets and wrong passwords fail without writing; and the
// build packages the development key file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/TaggedFile.h"
#include "tools/ToolTestSupport.h"

namespace af {
namespace {

using test::FixturePath;
using test::RunTool;
using test::TempDir;
namespace fs = std::filesystem;

// Expected values come from the key set given to the tool, so a changed fixture needs no change in
// the assertions. Malformed JSON throws and fails the calling test.
nlohmann::json Keys(const fs::path& file) {
  return nlohmann::json::parse(test::ReadText(file));
}

TEST(Keyfile, WritesTheThreeTagsAndReadsEachBack) {
  TempDir dir("keyfile");
  const auto out = dir / "Data.bytes";
  auto write = RunTool("keyfile", {"--settings", FixturePath("keys.test.json").string(), "--password-from",
                                   FixturePath("settings.test.json").string(), "--out", out.string()});
  // An ASSERT, because everything below reads the file this run wrote.
  ASSERT_EQ(write.ExitCode, 0) << write.Err;
  const auto keys = Keys(FixturePath("keys.test.json"));

  // This reads the file without the tool, so a mistake made alike in the tool's writing and
  // reading cannot hide. The literal password has to match the one in settings.test.json.
  auto stored = TaggedFile::Read(out, "tool-test-password");
  ASSERT_TRUE(stored) << stored.Error();
  // Comparing the whole set of values also fails on an extra tag, which the --get loop below would
  // not notice.
  EXPECT_EQ(stored.Value(), (TaggedFile::Values{{"DBKey", keys["DBKey"]},
                                                {"ServerTimeKey", keys["ServerTimeKey"]},
                                                {"ServerTimeIV", keys["ServerTimeIV"]}}));
  for (const char* tag : {"DBKey", "ServerTimeKey", "ServerTimeIV"}) {
    // With --get the tag comes first and the key file follows as a plain argument.
    auto get = RunTool("keyfile", {"--get", tag, out.string(), "--password-from",
                                   FixturePath("settings.test.json").string()});
    EXPECT_EQ(get.ExitCode, 0) << tag << ": " << get.Err;
    // The output is the value and one newline, exactly. Any label or extra line would break a
    // caller that captures it.
    EXPECT_EQ(get.Out, keys[tag].get<std::string>() + "\n") << tag;
  }
}

TEST(Keyfile, FailsWithoutWritingOnAMalformedKeySet) {
  TempDir dir("keyfile");
  auto run = RunTool("keyfile",
                     {"--settings", FixturePath("keys.bad.json").string(), "--password-from",
                      FixturePath("settings.test.json").string(), "--out", (dir / "Data.bytes").string()});
  EXPECT_EQ(run.ExitCode, 1);
  // The message has to name the bad field but not quote its content. The digits searched for on
  // the next line stand for the value in keys.bad.json, so the two must be changed together.
  EXPECT_NE(run.Err.find("ServerTimeKey"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find("00112233"), std::string::npos) << "the value itself is not shown";
  EXPECT_FALSE(fs::exists(dir / "Data.bytes"));
}

TEST(Keyfile, GetFailsOnAMissingTagOrAWrongPassword) {
  TempDir dir("keyfile");
  const auto out = dir / "Data.bytes";
  // A good file must exist first; otherwise both failures below could come from a missing file
  // instead of the tag or the password.
  ASSERT_EQ(RunTool("keyfile", {"--settings", FixturePath("keys.test.json").string(), "--password-from",
                                FixturePath("settings.test.json").string(), "--out", out.string()})
                .ExitCode,
            0);
  auto missingTag = RunTool("keyfile", {"--get", "NoSuchTag", out.string(), "--password-from",
                                        FixturePath("settings.test.json").string()});
  EXPECT_EQ(missingTag.ExitCode, 1);
  // Nothing may reach standard output on failure, so a script that captures it cannot take an
  // error text for a key.
  EXPECT_TRUE(missingTag.Out.empty());
  // The default password source is the development settings, which seal with another password.
  auto wrongPassword = RunTool("keyfile", {"--get", "DBKey", out.string()});
  EXPECT_EQ(wrongPassword.ExitCode, 1);
  EXPECT_TRUE(wrongPassword.Out.empty());
}

TEST(Keyfile, TheBuildPackagesTheDevelopmentKeyFile) {
  // The path starts from the built game binary, so this test looks at the build's own output and
  // needs the packaging step to have run before it.
  const fs::path packaged = fs::path(ANTFEAST_BINARY).parent_path() / "assets" / "Data" / "Data.bytes";
  ASSERT_TRUE(fs::exists(packaged));
  const auto keys = Keys(fs::path(ANTFEAST_SOURCE_DIR) / "config" / "keys.dev.json");
  // No --password-from is given, so the tool falls back to the development settings. The test
  // therefore also shows that the build sealed the file with that same password.
  auto get = RunTool("keyfile", {"--get", "ServerTimeIV", packaged.string()});
  EXPECT_EQ(get.ExitCode, 0) << get.Err;
  EXPECT_EQ(get.Out, keys["ServerTimeIV"].get<std::string>() + "\n");
}

}  // namespace
}  // namespace af
