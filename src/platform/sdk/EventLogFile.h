#pragma once
// The events.jsonl file of the outside services: each event is one JSON object on one line, appended
// with a single write and flushed, so a reader (or a crash) never sees half a line.
//
// The file is bounded by rotation: before a line is appended that would take events.jsonl past
// MaxBytes() (1 MiB unless told otherwise; about a day of play at the desktop SDKs' rate), the file
// is renamed to events.1.jsonl, replacing the one before, and a new events.jsonl is begun. So the
// data directory holds at most two generations, the newest events in events.jsonl and the ones just
// before them in events.1.jsonl, about 2 * MaxBytes() in all (a single line longer than MaxBytes()
// still gets a file of its own). Reading both, events.1.jsonl first, gives the latest events in order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace af {

class EventLogFile {
 public:
  static constexpr std::string_view kFileName = "events.jsonl";
  static constexpr std::string_view kRotatedFileName = "events.1.jsonl";
  static constexpr std::uintmax_t kDefaultMaxBytes = 1u << 20;

  // The file in the app's data directory.
  EventLogFile();
  explicit EventLogFile(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);

  // `jsonObject` must be one JSON object without a line break; the newline is added here. A failed
  // write is logged and the event is lost: analytics never stop the game.
  bool Append(std::string_view jsonObject) const;
  const std::filesystem::path& Path() const { return file_; }
  // The previous generation beside it: "events.1.jsonl" for "events.jsonl".
  std::filesystem::path RotatedPath() const;
  std::uintmax_t MaxBytes() const { return maxBytes_; }

 private:
  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
};

}  // namespace af
