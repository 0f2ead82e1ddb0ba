// Whole-file reads and atomic writes: missing files told apart from failures, the size limit, and
// writes that replace the file whole and leave no temporary file behind, also when they fail.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/FileBytes.h"
#include "platform/storage/StorageTestSupport.h"

namespace af {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

TEST(FileBytes, TellsAMissingFileApartFromAnUnreadableOne) {
  TempDir dir("filebytes");
  auto missing = FileBytes::ReadIfExists(dir / "none");
  ASSERT_TRUE(missing) << missing.Error();
  EXPECT_FALSE(missing.Value().has_value());
  EXPECT_FALSE(FileBytes::Read(dir / "none"));

  fs::create_directories(dir / "a-directory");
  EXPECT_FALSE(FileBytes::ReadIfExists(dir / "a-directory")) << "a directory is not an absent file";
}

TEST(FileBytes, RefusesAFileOverTheLimit) {
  TempDir dir("filebytes");
  std::ofstream(dir / "f", std::ios::binary) << std::string(101, 'a');
  EXPECT_FALSE(FileBytes::Read(dir / "f", 100));
  auto atLimit = FileBytes::Read(dir / "f", 101);
  ASSERT_TRUE(atLimit);
  EXPECT_EQ(atLimit.Value().size(), 101u);
}

TEST(FileBytes, ReplacesTheFileWholeWithOwnerOnlyPermissions) {
  TempDir dir("filebytes");
  const auto file = dir / "SaveData.bytes";
  ASSERT_TRUE(FileBytes::WriteAtomically(file, AsBytes(std::string(5000, 'o'))));
  ASSERT_TRUE(FileBytes::WriteAtomically(file, AsBytes("new")));
  EXPECT_EQ(ToText(FileBytes::Read(file).Value()), "new");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"SaveData.bytes"}) << "no temporary file is left";
  const auto perms = fs::status(file).permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(FileBytes, AFailedWriteLeavesNoTemporaryFile) {
  TempDir dir("filebytes");
  // A non-empty directory cannot be replaced by a file, so the final rename fails.
  fs::create_directories(dir / "target" / "inside");
  auto written = FileBytes::WriteAtomically(dir / "target", AsBytes("data"));
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"target"});
  EXPECT_FALSE(FileBytes::WriteAtomically(dir / "no-such-dir" / "f", AsBytes("data")));
}

}  // namespace
}  // namespace af
