#pragma once
// The events.jsonl file of the outside services: each event is one JSON object on one line, appended
// with a single write and flushed, so a reader (or a crash) never sees half a line.
#include <filesystem>
#include <string>
#include <string_view>

namespace af {

class EventLogFile {
 public:
  static constexpr std::string_view kFileName = "events.jsonl";

  // The file in the app's data directory.
  EventLogFile();
  explicit EventLogFile(std::filesystem::path file);

  // `jsonObject` must be one JSON object without a line break; the newline is added here. A failed
  // write is logged and the event is lost: analytics never stop the game.
  bool Append(std::string_view jsonObject) const;
  const std::filesystem::path& Path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace af
