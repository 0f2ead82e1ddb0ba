// The key file copy at start: the working copy becomes the packaged bytes, and a missing or empty
// packaged file is an error that leaves an existing working copy as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "data/KeyFileCopy.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/StorageTestSupport.h"

namespace af {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Parent directories are made first because std::ofstream creates a file but no directories. The
// stream is a temporary, so it is flushed and closed before the function returns and the next read
// sees all the bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  return ToText(FileBytes::Read(path).Value());
}

TEST(KeyFileCopy, ReplacesTheWorkingCopyWithThePackagedBytes) {
  TempDir dir("keycopy");
  const auto packaged = dir / "assets/Data/Data.bytes";
  const auto working = dir / "data/Data.bytes";
  // The length is given because the text has a zero byte: 12 characters, the zero, then 16 more
  // make 29. Built from the literal alone, the string would end after "new key file", and a copy
  // that stopped at the zero would pass.
  WriteFile(packaged, std::string("new key file\0with a zero byte", 29));
  WriteFile(working, "the old key file from an earlier install");
  // The second pass copies over a working file that already equals the packaged one, as at a
  // second start of the game.
  for (int start = 0; start < 2; ++start) {
    auto copied = KeyFileCopy::Copy(packaged, working);
    ASSERT_TRUE(copied) << copied.Error();
    EXPECT_EQ(ReadFile(working), std::string("new key file\0with a zero byte", 29)) << "start " << start;
  }
  const auto perms = fs::status(working).permissions();
  // Only the group and other bits are masked in, so the owner's own rights are not judged here.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(KeyFileCopy, LeavesTheWorkingCopyWhenThePackagedFileIsMissingOrEmpty) {
  TempDir dir("keycopy");
  const auto working = dir / "data/Data.bytes";
  WriteFile(working, "a good key file");
  WriteFile(dir / "empty/Data.bytes", "");
  for (const auto& packaged : {dir / "missing/Data.bytes", dir / "empty/Data.bytes"}) {
    EXPECT_FALSE(KeyFileCopy::Copy(packaged, working)) << packaged;
    EXPECT_EQ(ReadFile(working), "a good key file") << packaged;
  }
  // No temporary file was left either.
  std::vector<std::string> names;
  // The listing is compared whole, so a leftover under whatever name shows up as an extra entry.
  for (const auto& e : fs::directory_iterator(dir / "data")) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"Data.bytes"});
}

TEST(KeyFileCopy, CopiesFromTheAssetsToTheDataDirectory) {
  TempDir dir("keycopy");
  const char* previousAssets = std::getenv("ANTFEAST_ASSETS");
  // The value is copied into a string because the setenv below may invalidate the pointer from
  // getenv. An empty optional means the variable was not set, which differs from set but empty.
  const std::optional<std::string> savedAssets =
      previousAssets ? std::optional<std::string>(previousAssets) : std::nullopt;
  const auto previousData = AppPaths::DataDir();
  ::setenv("ANTFEAST_ASSETS", (dir / "assets").c_str(), 1);
  ASSERT_TRUE(AppPaths::SetDataDir(dir / "data").empty());

  EXPECT_EQ(KeyFileCopy::PackagedPath(), dir / "assets/Data/Data.bytes");
  EXPECT_EQ(KeyFileCopy::WorkingPath(), dir / "data/Data.bytes");
  // The same call without arguments must fail here and succeed once the packaged file is written,
  // which shows that it resolves both paths itself.
  EXPECT_FALSE(KeyFileCopy::Copy()) << "no packaged key file yet";
  WriteFile(dir / "assets/Data/Data.bytes", "packaged");
  ASSERT_TRUE(KeyFileCopy::Copy());
  EXPECT_EQ(ReadFile(dir / "data/Data.bytes"), "packaged");

  // The environment and the data directory belong to the whole process, so both are put back for
  // the tests that run after this one.
  if (savedAssets) {
    ::setenv("ANTFEAST_ASSETS", savedAssets->c_str(), 1);
  } else {
    ::unsetenv("ANTFEAST_ASSETS");
  }
  AppPaths::SetDataDir(previousData);
}

}  // namespace
}  // namespace af
