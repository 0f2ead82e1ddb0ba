// events.jsonl is bounded: a line that would take it past its size goes to a new file, the full one
// becoming events.1.jsonl (replacing the one before), so the data directory never holds more than
// two generations of about the limit each, every line whole and the newest events kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "outside/OutsideTestSupport.h"
#include "platform/sdk/EventLogFile.h"

namespace af::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Event(int n) {
  return "{\"n\":" + std::to_string(1000 + n) + "}";
}  // 11 bytes a line

TEST(EventLogRotation, TheDefaultLimitIsOneMebibyteBesideEventsJsonl) {
  ScratchDir dir;
  EventLogFile log(dir.Path() / EventLogFile::kFileName);
  EXPECT_EQ(log.MaxBytes(), 1u << 20);
  EXPECT_EQ(log.RotatedPath(), dir.Path() / EventLogFile::kRotatedFileName);
  EXPECT_EQ(log.RotatedPath().filename(), "events.1.jsonl");
}

TEST(EventLogRotation, AFullFileBecomesThePreviousGeneration) {
  ScratchDir dir;
  EventLogFile log(dir.Path() / EventLogFile::kFileName, 55);  // five lines
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(log.Append(Event(n)));
  EXPECT_FALSE(fs::exists(log.RotatedPath())) << "a file at the limit is not rotated yet";
  EXPECT_EQ(fs::file_size(log.Path()), 55u);
  ASSERT_TRUE(log.Append(Event(5)));
  EXPECT_EQ(Lines(log.RotatedPath()),
            (std::vector<std::string>{Event(0), Event(1), Event(2), Event(3), Event(4)}));
  EXPECT_EQ(Lines(log.Path()), (std::vector<std::string>{Event(5)}));
}

TEST(EventLogRotation, ALongRunKeepsTwoGenerationsAndTheNewestEvents) {
  ScratchDir dir;
  EventLogFile log(dir.Path() / EventLogFile::kFileName, 55);
  constexpr int kEvents = 1000;
  for (int n = 0; n < kEvents; ++n) ASSERT_TRUE(log.Append(Event(n)));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"events.1.jsonl", "events.jsonl"}));
  EXPECT_LE(fs::file_size(log.Path()), 55u);
  EXPECT_LE(fs::file_size(log.RotatedPath()), 55u);
  // The two files, older first, end with the last events in order, every line whole.
  auto all = Lines(log.RotatedPath());
  for (auto& line : Lines(log.Path())) all.push_back(line);
  ASSERT_EQ(all.size(), 10u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], Event(kEvents - 10 + static_cast<int>(i)));
}

TEST(EventLogRotation, RotationCarriesOverFromEarlierRuns) {
  ScratchDir dir;
  const auto file = dir.Path() / EventLogFile::kFileName;
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(EventLogFile(file, 55).Append(Event(n)));
  ASSERT_TRUE(EventLogFile(file, 55).Append(Event(5)));  // a new run, the same files
  EXPECT_EQ(Lines(dir.Path() / EventLogFile::kRotatedFileName).size(), 5u);
  EXPECT_EQ(Lines(file), (std::vector<std::string>{Event(5)}));
}

TEST(EventLogRotation, ALineLongerThanTheLimitGetsAFileOfItsOwn) {
  ScratchDir dir;
  EventLogFile log(dir.Path() / EventLogFile::kFileName, 16);
  const std::string big = "{\"text\":\"" + std::string(40, 'x') + "\"}";
  ASSERT_TRUE(log.Append(big));
  EXPECT_EQ(Lines(log.Path()), (std::vector<std::string>{big})) << "an empty file takes it whole";
  ASSERT_TRUE(log.Append(Event(1)));
  EXPECT_EQ(Lines(log.RotatedPath()), (std::vector<std::string>{big}));
  EXPECT_EQ(Lines(log.Path()), (std::vector<std::string>{Event(1)}));
}

}  // namespace
}  // namespace af::test
