#pragma once
// The engine's log: one line per message on stderr with a level prefix. The boot turns it off in
// shipped builds; tests may capture the lines through a sink instead of stderr.
#include <functional>
#include <string>
#include <string_view>

namespace af {

class Log {
 public:
  enum class Level { Debug, Info, Warn, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view text);
  static void Warn(std::string_view text);
  static void Error(std::string_view text);
  // The game's coloured debug line, "<color=red>text</color>"; the colour name is written in lower case.
  static void Debug(std::string_view colorName, std::string_view text);
  static std::string FormatDebug(std::string_view colorName, std::string_view text);

  // Nothing is written anywhere while logging is off.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Sends every line to `sink` instead of stderr; an empty sink restores stderr.
  static void SetSink(Sink sink);

 private:
  static void Write(Level level, std::string_view text);
};

}  // namespace af
