// The stored settings: values survive a save and a new start, unsaved changes do not, kinds are kept
// apart, texts of any content round-trip through the JSON file, and a damaged file starts empty.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/AppPaths.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace af {
namespace {

using test::TempDir;

// Checks the settings store by saving with one StoredSettings object and reading with another on
// the same file, so that a value seen by the second must have reached the disk. Setters and
// DeleteKey change the object in memory, Save writes it out and Reload goes back to the file. The
// last test covers the shared instance, which takes its file from the process-wide data directory.
TEST(StoredSettings, KeepsSavedValuesAcrossStarts) {
  TempDir dir("settings");
  const auto file = dir / "StoredSettings.json";
  {
    StoredSettings settings(file);
    EXPECT_FALSE(settings.HasKey("MasterEnv"));
    EXPECT_EQ(settings.GetString("MasterEnv", "dev"), "dev");
    settings.SetString("MasterEnv", "testA");
    settings.SetInt("IsForceUpdateMaster", 1);
    // Larger than 2^32 (4,294,967,296), so a value cut to 32 bits anywhere on the way would come
    // back different.
    settings.SetInt("big", 5'000'000'000);
    settings.SetInt("negative", -7);
    ASSERT_TRUE(settings.Save());
  }
  StoredSettings again(file);
  EXPECT_EQ(again.GetString("MasterEnv", "dev"), "testA");
  EXPECT_EQ(again.GetInt("IsForceUpdateMaster"), 1);
  EXPECT_EQ(again.GetInt("big"), 5'000'000'000);
  EXPECT_EQ(again.GetInt("negative"), -7);
  EXPECT_TRUE(again.HasKey("big"));
  again.DeleteKey("big");
  ASSERT_TRUE(again.Save());
  // A third object reads the file, because the deletion has to be on disk and not just in the
  // object that made it.
  EXPECT_FALSE(StoredSettings(file).HasKey("big"));
}

TEST(StoredSettings, DropsUnsavedChanges) {
  TempDir dir("settings");
  StoredSettings settings(dir / "StoredSettings.json");
  settings.SetInt("IsDebugRemoveAdMode", 1);
  ASSERT_TRUE(settings.Save());
  settings.SetInt("IsDebugRemoveAdMode", 0);
  // The file still holds 1 and only memory holds 0, so reloading brings back the 1.
  settings.Reload();
  EXPECT_EQ(settings.GetInt("IsDebugRemoveAdMode"), 1);
}

TEST(StoredSettings, ReadsAKeyOfTheOtherKindAsTheDefault) {
  TempDir dir("settings");
  StoredSettings settings(dir / "StoredSettings.json");
  settings.SetString("text", "12");
  settings.SetInt("number", 12);
  // The text "12" is not converted to a number; the caller gets its own default, here -1.
  EXPECT_EQ(settings.GetInt("text", -1), -1);
  EXPECT_EQ(settings.GetString("number", "none"), "none");
}

TEST(StoredSettings, RoundTripsTextsThatNeedEscaping) {
  TempDir dir("settings");
  const auto file = dir / "StoredSettings.json";
  // Mixes JSON's special characters, a control character and UTF-8 sequences of two and three
  // bytes. It serves as both key and value below, since both need escaping.
  const std::string tricky = "quote \" backslash \\ line\nbreak tab\t bell\x07 caf\xc3\xa9 \xe6\x97\xa5";
  {
    StoredSettings settings(file);
    settings.SetString(tricky, tricky);
    ASSERT_TRUE(settings.Save());
  }
  EXPECT_EQ(StoredSettings(file).GetString(tricky), tricky);
}

TEST(StoredSettings, StartsEmptyFromADamagedFileAndReplacesItOnSave) {
  TempDir dir("settings");
  const auto file = dir / "StoredSettings.json";
  // The text breaks off after a complete member, yet that member must not be kept either: the file
  // is taken whole or not at all.
  std::ofstream(file) << "{\"MasterEnv\": \"dev\",";
  StoredSettings settings(file);
  EXPECT_FALSE(settings.HasKey("MasterEnv"));
  settings.SetString("MasterEnv", "prd");
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(StoredSettings(file).GetString("MasterEnv"), "prd");
}

TEST(StoredSettings, TheSharedSettingsFollowTheDataDirectory) {
  TempDir first("settings");
  TempDir second("settings");
  // The data directory is shared by the whole process, so it is remembered here and restored at
  // the end, before the two temporary directories are removed.
  const auto previous = AppPaths::DataDir();
  ASSERT_TRUE(AppPaths::SetDataDir(first.Path()).empty());
  StoredSettings& shared = StoredSettings::Get();
  shared.SetString("MasterEnv", "testB");
  ASSERT_TRUE(shared.Save());
  ASSERT_TRUE(AppPaths::SetDataDir(second.Path()).empty());
  // The test calls no Reload: after the change of directory the shared settings already show the
  // second one, where nothing has been saved.
  EXPECT_FALSE(StoredSettings::Get().HasKey("MasterEnv"));
  EXPECT_EQ(&StoredSettings::Get(), &shared) << "a reference kept across the change stays valid";
  ASSERT_TRUE(AppPaths::SetDataDir(first.Path()).empty());
  // Back in the first directory the value is there again, because it was saved before the switch.
  EXPECT_EQ(StoredSettings::Get().GetString("MasterEnv"), "testB");
  EXPECT_EQ(StoredSettings::Get().File(), first / "StoredSettings.json");
  AppPaths::SetDataDir(previous);
}

}  // namespace
}  // namespace af
