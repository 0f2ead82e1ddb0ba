// The key file's tags and the save file's read-with-default operations, over real files in a
// temporary data directory: values, defaults that are stored on first read, 64-bit values, and the
// failures that must give no key and must never overwrite a save file that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveDataUtility.h"
#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/BuildSettings.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/TaggedFile.h"

namespace af {
namespace {

using test::TempDir;

constexpr const char* kPassword = "test-tagged-file-password";
constexpr const char* kDbKey = "KgZDWNVvhwFNO0Z_ETenzORePsp9L1Eg";
const std::string kTimeKey(64, 'c');
const std::string kTimeIv(32, 'd');

// Every test runs against process-wide state: the data directory, the build settings and the log
// sink. SetUp points these at this fixture and TearDown puts them back, so a test starts with a
// password set but neither a key file nor a save file.
class SaveDataUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDataDir_ = AppPaths::DataDir();
    ASSERT_TRUE(AppPaths::SetDataDir(dir_.Path()).empty());
    UsePassword(kPassword);
    Log::SetEnabled(true);
    // The sink captures this fixture, so TearDown has to replace it before logged_ is destroyed.
    // Each text is copied into a string because a view need not outlive the call.
    Log::SetSink([this](Log::Level, std::string_view text) { logged_.emplace_back(text); });
  }
  void TearDown() override {
    Log::SetSink({});
    BuildSettings::Get().Clear();
    AppPaths::SetDataDir(previousDataDir_);
  }
  // The password goes into the JSON text unescaped, so it must hold no quote or backslash. A
  // failed ASSERT here returns from this helper only, and the calling test runs on.
  static void UsePassword(const std::string& password) {
    ASSERT_TRUE(
        BuildSettings::Get().LoadFromText("{\"tagged_file_password\": \"" + password + "\"}").empty());
  }
  // Seals with kPassword whatever the current setting is, which lets a test change the setting
  // afterwards to get a mismatch.
  void WriteKeyFile(const TaggedFile::Values& values) {
    ASSERT_TRUE(TaggedFile::Write(dir_ / "Data.bytes", kPassword, values));
  }
  bool LoggedAnywhere(const std::string& part) const {
    for (const auto& line : logged_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  TempDir dir_{"savedata"};
  std::filesystem::path previousDataDir_;
  std::vector<std::string> logged_;
};

TEST_F(SaveDataUtilityTest, ReadsTheThreeKeysFromTheKeyFile) {
  WriteKeyFile({{"DBKey", kDbKey}, {"ServerTimeKey", kTimeKey}, {"ServerTimeIV", kTimeIv}});
  EXPECT_EQ(SaveDataUtility::KeyFilePath(), dir_ / "Data.bytes");
  EXPECT_EQ(SaveDataUtility::GetDBKey(), kDbKey);
  EXPECT_EQ(SaveDataUtility::GetServerTimeKey(), kTimeKey);
  EXPECT_EQ(SaveDataUtility::GetServerTimeIV(), kTimeIv);
}

TEST_F(SaveDataUtilityTest, GivesNoKeyWhenTheKeyFileCannotProvideItAndLogsNoSecret) {
  EXPECT_EQ(SaveDataUtility::GetDBKey(), std::nullopt) << "no key file";

  WriteKeyFile({{"ServerTimeKey", kTimeKey}, {"ServerTimeIV", kTimeIv}});
  EXPECT_EQ(SaveDataUtility::GetDBKey(), std::nullopt) << "no DBKey tag";

  // The file is complete again, so the next two failures can come only from the password setting.
  WriteKeyFile({{"DBKey", kDbKey}, {"ServerTimeKey", kTimeKey}, {"ServerTimeIV", kTimeIv}});
  UsePassword("another password");
  EXPECT_EQ(SaveDataUtility::GetDBKey(), std::nullopt) << "a wrong password";
  BuildSettings::Get().Clear();
  EXPECT_EQ(SaveDataUtility::GetServerTimeKey(), std::nullopt) << "no password setting";

  EXPECT_FALSE(logged_.empty()) << "each failure is reported";
  // logged_ has gathered the lines of all four failures, so these searches cover each of them.
  EXPECT_FALSE(LoggedAnywhere(kDbKey));
  EXPECT_FALSE(LoggedAnywhere(kTimeKey));
  EXPECT_FALSE(LoggedAnywhere(kPassword));
}

TEST_F(SaveDataUtilityTest, StoresTheDefaultOnTheFirstReadAndKeepsWhatWasStored) {
  EXPECT_FALSE(SaveDataUtility::Get("isManualDateTime", false));
  // Passing the opposite default shows that the first read stored its false; without that, this
  // would return true.
  EXPECT_FALSE(SaveDataUtility::Get("isManualDateTime", true)) << "the stored false wins over a new default";
  SaveDataUtility::Set("isManualDateTime", true);
  EXPECT_TRUE(SaveDataUtility::Get("isManualDateTime", false));

  EXPECT_EQ(SaveDataUtility::GetStr("note", "first"), "first");
  EXPECT_EQ(SaveDataUtility::GetStr("note", "second"), "first");
  SaveDataUtility::SetStr("note", "third");
  EXPECT_EQ(SaveDataUtility::GetStr("note", ""), "third");

  EXPECT_EQ(SaveDataUtility::GetInt64("manualDiffTime", 0), 0);
  // The value lies below the 32-bit minimum of -2147483648; cut to 32 bits it would come back as
  // -705032704.
  SaveDataUtility::SetInt64("manualDiffTime", -5'000'000'000);
  EXPECT_EQ(SaveDataUtility::GetInt64("manualDiffTime", 0), -5'000'000'000);

  // All of it is in the save file, sealed.
  auto stored = TaggedFile::Read(dir_ / "SaveData.bytes", kPassword);
  ASSERT_TRUE(stored) << stored.Error();
  // The save file holds text: a bool is stored as "True" and an integer as its decimal digits.
  EXPECT_EQ(stored.Value().at("isManualDateTime"), "True");
  EXPECT_EQ(stored.Value().at("manualDiffTime"), "-5000000000");
}

TEST_F(SaveDataUtilityTest, NeverOverwritesASaveFileItCannotRead) {
  const std::string damaged = "AFTF but nothing that checks out";
  ASSERT_TRUE(FileBytes::WriteAtomically(dir_ / "SaveData.bytes", AsBytes(damaged)));
  // A read can write too, since it stores a missing default, so it is tried here along with both
  // setters before the bytes are compared.
  EXPECT_TRUE(SaveDataUtility::Get("isManualDateTime", true));
  SaveDataUtility::Set("isManualDateTime", false);
  SaveDataUtility::SetStr("note", "x");
  EXPECT_EQ(ToText(FileBytes::Read(dir_ / "SaveData.bytes").Value()), damaged);
  EXPECT_FALSE(logged_.empty());
}

}  // namespace
}  // namespace af
