// The command line's numbers are taken exactly as written and in range: a run is bounded by a
// positive frame count within int64 and positive, finite seconds; anything else is refused by name.
#include <gtest/gtest.h>

#include <utility>

#include "app/AppOptions.h"

namespace af {
namespace {

using namespace CommandLine;

// An empty return means success; a refusal returns a message naming the option and leaves the
// output as it was.
TEST(CommandLine, FramesArePositiveWholeNumbersWithinInt64) {
  // The value ending in 808 is INT64_MAX + 1, the smallest positive count that must be refused.
  for (const char* bad : {"-5", "0", "-0", "", " 5", "5 ", "+5", "1.5", "1e3", "0x10", "5x", "nan",
                          "9223372036854775808", "99999999999999999999"}) {
    // No refused text spells 7, so a parser that wrote its output before failing would be caught
    // below.
    int64_t frames = 7;
    const auto why = ParseFrames(bad, frames);
    EXPECT_NE(why.find("--frames"), std::string::npos) << '"' << bad << '"';
    // The message must quote the offending text exactly, which for empty input means a bare pair
    // of quotes.
    EXPECT_NE(why.find(std::string("\"") + bad + "\""), std::string::npos) << why;
    EXPECT_EQ(frames, 7) << "left as it was: " << bad;
  }
  int64_t frames = 0;
  EXPECT_EQ(ParseFrames("1", frames), "");
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(ParseFrames("010", frames), "") << "decimal, not octal";
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(ParseFrames("9223372036854775807", frames), "");
  EXPECT_EQ(frames, INT64_MAX);
}

TEST(CommandLine, SecondsArePositiveAndFinite) {
  // "1e400" is too large for a double and "1e-400" too small to be told from zero, so both count
  // as out of range; "0x10" must not be read as hexadecimal 16.
  for (const char* bad : {"-1", "0", "0.0", "-0", "nan", "NaN", "-nan", "inf", "infinity", "-inf", "1e400",
                          "1e-400", "", " 1", "1 ", "+1", "1s", "abc", "0x10"}) {
    double seconds = 7;
    const auto why = ParseSeconds(bad, seconds);
    EXPECT_NE(why.find("--seconds"), std::string::npos) << '"' << bad << '"';
    EXPECT_EQ(seconds, 7) << "left as it was: " << bad;
  }
  double seconds = 0;
  EXPECT_EQ(ParseSeconds("0.5", seconds), "");
  // 0.5 and 0.25 are exact in binary, so plain equality is enough here.
  EXPECT_EQ(seconds, 0.5);
  EXPECT_EQ(ParseSeconds(".25", seconds), "");
  EXPECT_EQ(seconds, 0.25);
  EXPECT_EQ(ParseSeconds("300", seconds), "");
  EXPECT_EQ(seconds, 300);
  EXPECT_EQ(ParseSeconds("1e3", seconds), "");
  EXPECT_EQ(seconds, 1000);
}

TEST(CommandLine, SeedsAreWholeNumbersWithinUint64) {
  // 18446744073709551616 is UINT64_MAX + 1, and "-1" must not wrap round to UINT64_MAX.
  for (const char* bad : {"-1", "", "1.5", "0x10", "18446744073709551616", "seed"}) {
    uint64_t seed = 7;
    EXPECT_NE(ParseSeed(bad, seed).find("--seed"), std::string::npos) << '"' << bad << '"';
    EXPECT_EQ(seed, 7u);
  }
  // Zero is a valid seed, unlike a frame count, so the start value of 7 proves that the 0 was
  // really written.
  uint64_t seed = 7;
  EXPECT_EQ(ParseSeed("0", seed), "");
  EXPECT_EQ(seed, 0u);
  EXPECT_EQ(ParseSeed("18446744073709551615", seed), "");
  EXPECT_EQ(seed, UINT64_MAX);
}

TEST(CommandLine, WindowSizesAreTwoSidesOf64To8192Pixels) {
  // "63x960" and "540x8193" each miss a limit by one pixel, and "99999999999x960" does not fit a
  // 32-bit int.
  for (const char* bad : {"540", "540x", "x960", "540x960junk", "63x960", "540x8193", "-540x960", "540 x 960",
                          "99999999999x960", ""}) {
    // Both sides must survive a refusal, even for "540x8193", where the width alone is acceptable.
    int w = 1, h = 2;
    EXPECT_NE(ParseWindow(bad, w, h).find("--window"), std::string::npos) << '"' << bad << '"';
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
  }
  int w = 0, h = 0;
  EXPECT_EQ(ParseWindow("1080x1920", w, h), "");
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 1920);
  // Both limits are inclusive, and a capital X separates the sides as well.
  EXPECT_EQ(ParseWindow("64X8192", w, h), "");
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 8192);
}

TEST(CommandLine, BackgroundSpellsAreTwoFiniteNonNegativeSecondCounts) {
  for (const char* bad : {"", "600", "600:", ":60", "-1:60", "60:-1", "60:nan", "inf:60", "60;60", "60:60:60",
                          "60 :60", "0x10:60", "1e999:60"}) {
    // "60:-1" has a good first half, so At staying 7 shows that nothing is stored until both
    // halves pass.
    BackgroundSpell spell{7, 8};
    const auto why = ParseBackground(bad, spell);
    EXPECT_NE(why.find("--background"), std::string::npos) << '"' << bad << '"';
    EXPECT_EQ(spell.At, 7) << bad;
    EXPECT_EQ(spell.Away, 8) << bad;
  }
  BackgroundSpell spell;
  EXPECT_EQ(ParseBackground("600:3600", spell), "");
  EXPECT_EQ(spell.At, 600);
  EXPECT_EQ(spell.Away, 3600);
  // Zero is allowed here, whereas --seconds refuses it.
  EXPECT_EQ(ParseBackground("0:0.5", spell), "");
  EXPECT_EQ(spell.At, 0);
  EXPECT_EQ(spell.Away, 0.5);
}

TEST(CommandLine, RenderScaleIsAutoOrTheLevelsPercentage) {
  // "75" is a clean number but matches no level, and "Auto" shows that the word is case-sensitive.
  for (const char* bad : {"", "Auto", "75", "0", "100%", "+100", "1.0", "50 ", "999999999999"}) {
    int level = 7;
    EXPECT_NE(ParseRenderScale(bad, level).find("--render-scale"), std::string::npos) << '"' << bad << '"';
    EXPECT_EQ(level, 7) << bad;
  }
  // Levels count up as the scale goes down: 100 percent is level 0 and 50 percent is level 3.
  const std::pair<const char*, int> good[] = {
      {"100", 0}, {"80", 1}, {"65", 2}, {"50", 3}, {"auto", RenderQuality::kAutomatic}};
  for (const auto& [text, expected] : good) {
    // Starting from 7 matters for "100", whose level 0 would otherwise pass without being written.
    int level = 7;
    EXPECT_EQ(ParseRenderScale(text, level), "") << text;
    EXPECT_EQ(level, expected) << text;
  }
}

}  // namespace
}  // namespace af
