/*
 * Funnels every message through Write, which drops it while logging is off and otherwise passes it
 * to the sink, or to stderr when no sink is set. The state is shared by all threads: the flag is
 * atomic and read without the lock, while the mutex guards the sink and keeps lines whole.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cctype>
#include <iostream>
#include <mutex>

namespace af {

namespace {

struct LogState {
  std::atomic<bool> enabled{true};
  std::mutex mutex;
  Log::Sink sink;
};

// Never destroyed, so that a line logged while the program exits still finds its state.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

std::string_view Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Debug:
      return "[debug] ";
    case Log::Level::Info:
      return "[info] ";
    case Log::Level::Warn:
      return "[warn] ";
    case Log::Level::Error:
      return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(Level::Info, text);
}
void Log::Warn(std::string_view text) {
  Write(Level::Warn, text);
}
void Log::Error(std::string_view text) {
  Write(Level::Error, text);
}

void Log::Debug(std::string_view colorName, std::string_view text) {
  // Write checks this again; testing here saves building the string while logging is off.
  if (!Enabled()) return;
  Write(Level::Debug, FormatDebug(colorName, text));
}

std::string Log::FormatDebug(std::string_view colorName, std::string_view text) {
  std::string color(colorName);
  // The unsigned char cast is required: std::tolower is undefined for negative values other than
  // EOF.
  for (char& ch : color) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string line;
  // 16 is the length of the fixed markup: 7 + 1 + 8 characters.
  line.reserve(color.size() + text.size() + 16);
  line.append("<color=").append(color).append(">").append(text).append("</color>");
  return line;
}

void Log::SetEnabled(bool enabled) {
  State().enabled = enabled;
}
bool Log::Enabled() {
  return State().enabled;
}

void Log::SetSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void Log::Write(Level level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  // The master parse builds its lists on a worker thread and may log from there.
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    // Runs with the mutex held, so a sink must not log or call SetSink itself.
    s.sink(level, text);
    return;
  }
  std::cerr << Prefix(level) << text << '\n';
}

}  // namespace af
