// The log: level prefixes, the game's coloured debug line, and the switch that silences it.
#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"

namespace af::test {
namespace {

TEST(Log, DebugLinesWrapTheTextInALowerCaseColourTag) {
  EXPECT_EQ(Log::FormatDebug("Red", "crushed"), "<color=red>crushed</color>");
  // An empty text still gets both tags, and only the colour name is lowered, not the text.
  EXPECT_EQ(Log::FormatDebug("YELLOW", ""), "<color=yellow></color>");
}

TEST(Log, LinesCarryTheirLevelAndNothingIsWrittenWhileOff) {
  std::vector<std::pair<Log::Level, std::string>> lines;
  // The text arrives as a view, so it is copied to outlive the call.
  Log::SetSink(
      [&](Log::Level level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  Log::SetEnabled(true);
  Log::Info("a");
  Log::Warn("b");
  Log::Error("c");
  Log::Debug("Cyan", "d");
  Log::SetEnabled(false);
  Log::Error("hidden");
  Log::Debug("Red", "hidden");
  // The switch and the sink are shared by the whole process. Left off, the log would stay silent
  // for later tests, and a sink left in place would refer to the destroyed lines vector.
  Log::SetEnabled(true);
  Log::SetSink({});
  const std::vector<std::pair<Log::Level, std::string>> expected = {
      {Log::Level::Info, "a"},
      {Log::Level::Warn, "b"},
      {Log::Level::Error, "c"},
      {Log::Level::Debug, "<color=cyan>d</color>"}};
  EXPECT_EQ(lines, expected);
}

TEST(Log, StderrLinesStartWithTheLevel) {
  // With no sink set, lines go to stderr with the level in brackets; a sink gets the level as a
  // separate argument instead.
  Log::SetEnabled(true);
  testing::internal::CaptureStderr();
  Log::Warn("low on sugar");
  Log::Debug("Green", "ok");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[warn] low on sugar\n[debug] <color=green>ok</color>\n");
}

}  // namespace
}  // namespace af::test
