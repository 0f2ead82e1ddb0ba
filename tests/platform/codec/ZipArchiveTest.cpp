// Zip archives in memory: what the packer writes the game reads back, only the first entry counts,
// and every kind of bad download (no archive, an empty one, damage, an entry over the limit) is an
// error rather than an empty or partial text.
#include <gtest/gtest.h>

#include "platform/codec/Hex.h"
#include "platform/codec/ZipArchive.h"

namespace af {
namespace {

// Two stored entries, "first.txt" = "first" and "second.txt" = "second entry", written by another
// zip implementation.
constexpr const char* kTwoEntriesHex =
    "504b03041400000000000000210057ee719205000000050000000900000066697273742e7478746669727374504b0304140000"
    "0000000000210033ebbfe00c0000000c0000000a0000007365636f6e642e7478747365636f6e6420656e747279504b0102140314"
    "00000000000000210057ee7192050000000500000009000000000000000000000080010000000066697273742e747874504b0102"
    "14031400000000000000210033ebbfe00c0000000c0000000a000000000000000000000080012c0000007365636f6e642e747874"
    "504b050600000000020002006f000000600000000000";

// An archive with no entries: only the end-of-directory record.
Bytes EmptyArchive() {
  Bytes b = {'P', 'K', 5, 6};
  b.resize(22, 0);
  return b;
}

Bytes Text(std::size_t n) {
  Bytes b;
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>("antfeast master data "[i % 21]));
  return b;
}

TEST(ZipArchive, ReadsBackWhatItWrites) {
  Bytes binary;
  for (int i = 0; i < 1000; ++i) binary.push_back(static_cast<uint8_t>(i * 7));
  for (const Bytes& content : {Bytes{}, Text(1), Text(100000), binary}) {
    auto zip = ZipArchive::WriteSingleEntry("game.json", content);
    ASSERT_TRUE(zip) << zip.Error();
    auto back = ZipArchive::ReadFirstEntry(zip.Value());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value(), content);
  }
}

TEST(ZipArchive, WritesTheSameBytesForTheSameContent) {
  auto a = ZipArchive::WriteSingleEntry("version.json", Text(5000));
  auto b = ZipArchive::WriteSingleEntry("version.json", Text(5000));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.Value(), b.Value());
  EXPECT_LT(a.Value().size(), 5000u) << "the entry is compressed";
}

TEST(ZipArchive, ReadsOnlyTheFirstEntry) {
  auto back = ZipArchive::ReadFirstEntry(Hex::Decode(kTwoEntriesHex).Value());
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(ToText(back.Value()), "first");
}

TEST(ZipArchive, RefusesBadArchives) {
  auto good = ZipArchive::WriteSingleEntry("game.json", Text(20000));
  ASSERT_TRUE(good);
  const Bytes& zip = good.Value();

  Bytes truncated(zip.begin(), zip.begin() + static_cast<long>(zip.size() / 2));
  // A byte in the middle of the compressed data: the inflate or the checksum fails.
  Bytes damaged = zip;
  damaged[40 + (zip.size() - 40) / 3] ^= 0xff;
  Bytes withoutDirectory(zip.begin(), zip.end() - 22);

  const std::pair<const char*, Bytes> cases[] = {
      {"no bytes", Bytes{}},      {"not a zip", Text(300)},  {"an archive without entries", EmptyArchive()},
      {"cut in half", truncated}, {"damaged data", damaged}, {"no end-of-directory record", withoutDirectory},
  };
  for (const auto& [what, bytes] : cases) {
    auto read = ZipArchive::ReadFirstEntry(bytes);
    EXPECT_FALSE(read) << what;
  }
  EXPECT_NE(ZipArchive::ReadFirstEntry(EmptyArchive()).Error().find("no entries"), std::string::npos);
}

TEST(ZipArchive, RefusesAnEntryOverTheSizeLimit) {
  auto zip = ZipArchive::WriteSingleEntry("game.json", Text(4097));
  ASSERT_TRUE(zip);
  EXPECT_FALSE(ZipArchive::ReadFirstEntry(zip.Value(), 4096));
  auto atLimit = ZipArchive::ReadFirstEntry(zip.Value(), 4097);
  ASSERT_TRUE(atLimit) << atLimit.Error();
  EXPECT_EQ(atLimit.Value().size(), 4097u);
}

}  // namespace
}  // namespace af
