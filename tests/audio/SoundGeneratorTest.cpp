// The sound generator in tools/sounds: a fresh run writes exactly the bytes of the files kept in
// assets/ (so the generator is deterministic and the kept files are its current output), every
// effect the cues play exists, and the music loop is a playable WAV of 8 to 16 seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio/SoundCues.h"
#include "data/StoreTestSupport.h"
#include "support/ChildProcess.h"

namespace af {
namespace {

namespace fs = std::filesystem;

struct WavInfo {
  bool ok = false;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  uint32_t dataBytes = 0;
};

uint32_t U32(const std::string& s, std::size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
uint16_t U16(const std::string& s, std::size_t at) {
  uint16_t v = 0;
  std::memcpy(&v, s.data() + at, 2);
  return v;
}

// Reads the canonical 44-byte header the generator writes.
WavInfo ReadWav(const fs::path& path) {
  const std::string s = testing::ReadFile(path);
  WavInfo info;
  if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0 ||
      s.compare(36, 4, "data") != 0)
    return info;
  info.channels = U16(s, 22);
  info.rate = U32(s, 24);
  info.bits = U16(s, 34);
  info.dataBytes = U32(s, 40);
  info.ok = info.dataBytes + 44 == s.size();
  return info;
}

TEST(SoundGenerator, AFreshRunWritesTheKeptFilesByteForByte) {
  store_test::TempDir dir;
  const fs::path source(ANTFEAST_SOURCE_DIR);
  const fs::path out = dir.Path() / "assets";
  ASSERT_EQ(
      testing::RunToEnd("/usr/bin/python3",
                        {(source / "tools" / "sounds" / "make_sounds.py").string(), "--out", out.string()},
                        dir.Path() / "log.txt"),
      0)
      << testing::ReadFile(dir.Path() / "log.txt");

  int files = 0;
  for (const char* folder : {"SE", "BGM"}) {
    for (const auto& entry : fs::directory_iterator(out / folder)) {
      SCOPED_TRACE(entry.path().string());
      const fs::path kept = source / "assets" / folder / entry.path().filename();
      ASSERT_TRUE(fs::exists(kept)) << "not kept in assets/";
      EXPECT_TRUE(testing::ReadFile(kept) == testing::ReadFile(entry.path())) << "differs from assets/";
      ++files;
    }
  }
  EXPECT_GT(files, 0);

  std::vector<std::string> effects{std::string(SoundCues::Crush), std::string(SoundCues::Sell),
                                   std::string(SoundCues::Buy), std::string(SoundCues::Unlock),
                                   std::string(SoundCues::Tap)};
  for (int step = 1; step <= SoundCues::kPickUpSteps; ++step)
    effects.push_back(std::string(SoundCues::PickUpPrefix) + std::to_string(step));
  for (const auto& name : effects) {
    SCOPED_TRACE(name);
    const WavInfo wav = ReadWav(out / "SE" / (name + ".wav"));
    ASSERT_TRUE(wav.ok);
    const double seconds = wav.dataBytes / (wav.rate * wav.channels * (wav.bits / 8.0));
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 2.0);  // effects are short
  }
  const WavInfo music = ReadWav(out / "BGM" / (std::string(SoundCues::Music) + ".wav"));
  ASSERT_TRUE(music.ok);
  const double seconds = music.dataBytes / (music.rate * music.channels * (music.bits / 8.0));
  EXPECT_GE(seconds, 8.0);
  EXPECT_LE(seconds, 16.0);
}

}  // namespace
}  // namespace af
