// The encrypted tagged store: texts come back exactly, every altered byte, a cut file and a wrong
// password are errors rather than other texts, each write uses fresh randomness, and files are
// written whole and owner-only.
#include <gtest/gtest.h>

#include "platform/storage/FileBytes.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/TaggedFile.h"

namespace af {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Exercises the sealed store at two levels. Seal and Unseal are checked on byte vectors in memory,
// where single bytes can be altered, while Write, Read, ReadTag and ReadIfExists are checked on
// files in a temporary directory. Results are tested as success or failure before Value() is
// taken. The tests share only this password and the sample map, so they can run in any order.
constexpr const char* kPassword = "test password";

// The map mixes plain tags with awkward ones: an empty text, quotes and a line break inside a tag,
// non-ASCII bytes and embedded zero bytes. The last pair passes explicit lengths because a string
// built from a bare literal would stop at the first zero, leaving "nul" instead of 10 bytes.
TaggedFile::Values KeyValues() {
  return {{"DBKey", "KgZDWNVvhwFNO0Z_ETenzORePsp9L1Eg"},
          {"ServerTimeKey", std::string(64, 'a')},
          {"ServerTimeIV", std::string(32, 'b')},
          {"empty", ""},
          {"text with \"quotes\"\nand lines", "caf\xc3\xa9 \xe6\x97\xa5"},
          {std::string("nul\0inside", 10), std::string("\0\x01\x02", 3)}};
}

TEST(TaggedFile, ReadsBackEveryTagExactly) {
  TempDir dir("tagged");
  const auto file = dir / "Data.bytes";
  ASSERT_TRUE(TaggedFile::Write(file, kPassword, KeyValues()));
  auto read = TaggedFile::Read(file, kPassword);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read.Value(), KeyValues());
  auto tag = TaggedFile::ReadTag(file, kPassword, "DBKey");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag.Value(), "KgZDWNVvhwFNO0Z_ETenzORePsp9L1Eg");
  EXPECT_FALSE(TaggedFile::ReadTag(file, kPassword, "dbkey")) << "tags compare exactly";

  // Writing an empty map replaces the earlier content, and reading it back is a success with no
  // tags, not an error.
  ASSERT_TRUE(TaggedFile::Write(file, kPassword, {}));
  EXPECT_TRUE(TaggedFile::Read(file, kPassword).Value().empty());
}

TEST(TaggedFile, DetectsEveryAlteredByteAndEveryCut) {
  auto sealed = TaggedFile::Seal({{"DBKey", "secret"}}, kPassword);
  ASSERT_TRUE(sealed);
  const Bytes& good = sealed.Value();
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes altered = good;
    // Flipping the lowest bit guarantees that the byte differs from the original. Each round
    // starts from a new copy, so exactly one byte is wrong at a time.
    altered[i] ^= 0x01;
    EXPECT_FALSE(TaggedFile::Unseal(altered, kPassword)) << "byte " << i;
  }
  // The cuts cover nothing at all, a few leading bytes, half the data and all but the last byte.
  for (std::size_t n : {std::size_t{0}, std::size_t{4}, good.size() / 2, good.size() - 1}) {
    Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
    EXPECT_FALSE(TaggedFile::Unseal(cut, kPassword)) << n << " bytes";
  }
  Bytes longer = good;
  // Extra data at the end must be refused too, even though all the original bytes are still there.
  longer.push_back(0);
  EXPECT_FALSE(TaggedFile::Unseal(longer, kPassword));
}

TEST(TaggedFile, RefusesAWrongOrEmptyPassword) {
  auto sealed = TaggedFile::Seal({{"DBKey", "secret"}}, kPassword);
  ASSERT_TRUE(sealed);
  // This password has the right length and differs only in its last letter, so a near miss must
  // fail like any other.
  EXPECT_FALSE(TaggedFile::Unseal(sealed.Value(), "test passwore"));
  EXPECT_FALSE(TaggedFile::Unseal(sealed.Value(), ""));
  // An empty password is refused when sealing as well, so no data can be stored under one.
  EXPECT_FALSE(TaggedFile::Seal({{"a", "b"}}, ""));
}

TEST(TaggedFile, SealsTheSameTextsDifferentlyEachTime) {
  auto a = TaggedFile::Seal({{"DBKey", "secret"}}, kPassword);
  auto b = TaggedFile::Seal({{"DBKey", "secret"}}, kPassword);
  ASSERT_TRUE(a && b);
  // Input and password are identical, so equal results would mean that nothing random went into
  // the sealing.
  EXPECT_NE(a.Value(), b.Value());
  // The text is not visible in the file.
  const std::string text = ToText(a.Value());
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("DBKey"), std::string::npos);
}

TEST(TaggedFile, TellsAMissingFileApartFromADamagedOne) {
  TempDir dir("tagged");
  auto missing = TaggedFile::ReadIfExists(dir / "SaveData.bytes", kPassword);
  ASSERT_TRUE(missing);
  // A missing file is a success holding an empty optional, whereas Read reports the same path as
  // an error.
  EXPECT_FALSE(missing.Value().has_value());
  EXPECT_FALSE(TaggedFile::Read(dir / "SaveData.bytes", kPassword));

  ASSERT_TRUE(FileBytes::WriteAtomically(dir / "SaveData.bytes", AsBytes("not a tagged file at all")));
  // The file now exists but was never sealed. This has to be an error, since an empty optional
  // would make a caller treat damaged data as a first start.
  EXPECT_FALSE(TaggedFile::ReadIfExists(dir / "SaveData.bytes", kPassword));
}

TEST(TaggedFile, WritesOwnerOnlyFilesAndLeavesNoTemporaryFile) {
  TempDir dir("tagged");
  ASSERT_TRUE(TaggedFile::Write(dir / "Data.bytes", kPassword, KeyValues()));
  // The second write goes over an existing file, so the listing below covers replacement as well
  // as creation.
  ASSERT_TRUE(TaggedFile::Write(dir / "Data.bytes", kPassword, KeyValues()));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Data.bytes"});
  const auto perms = fs::status(dir / "Data.bytes").permissions();
  // The mask keeps only the group and other bits; what the owner may do is not checked here.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

}  // namespace
}  // namespace af
