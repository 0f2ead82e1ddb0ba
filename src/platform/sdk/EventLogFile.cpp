#include "platform/sdk/EventLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"

namespace af {

namespace {

int OpenForAppend(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

}  // namespace

EventLogFile::EventLogFile() : EventLogFile(AppPaths::DataDir() / kFileName) {}

EventLogFile::EventLogFile(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

std::filesystem::path EventLogFile::RotatedPath() const {
  return file_.parent_path() / (file_.stem().string() + ".1" + file_.extension().string());
}

bool EventLogFile::Append(std::string_view jsonObject) const {
  if (jsonObject.find('\n') != std::string_view::npos) {
    Log::Error("event log: an event may not contain a line break");
    return false;
  }
  std::string line(jsonObject);
  line.push_back('\n');
  // O_APPEND makes the one write land at the end as a whole, even with another writer on the file;
  // the write goes straight to the system, so nothing waits in a buffer of ours.
  int fd = OpenForAppend(file_);
  if (fd < 0) {
    Log::Error("event log: cannot open " + file_.string() + ": " + std::strerror(errno));
    return false;
  }
  // Rotation: a line that would take a non-empty file past the limit goes to a new file, the full
  // one becoming the previous generation (rename replaces an older events.1.jsonl at once). A failed
  // rename keeps appending to the file as it is rather than losing the event.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0 &&
      static_cast<std::uintmax_t>(st.st_size) + line.size() > maxBytes_) {
    const auto rotated = RotatedPath();
    if (std::rename(file_.c_str(), rotated.c_str()) == 0) {
      ::close(fd);
      fd = OpenForAppend(file_);
      if (fd < 0) {
        Log::Error("event log: cannot open " + file_.string() + ": " + std::strerror(errno));
        return false;
      }
    } else {
      Log::Error("event log: cannot rotate " + file_.string() + " to " + rotated.string() + ": " +
                 std::strerror(errno));
    }
  }
  const ssize_t written = ::write(fd, line.data(), line.size());
  const bool ok = written == static_cast<ssize_t>(line.size());
  if (!ok) {
    // A short write would leave a part of the line: cut it off again so the file stays line-whole.
    if (written > 0) {
      const off_t end = ::lseek(fd, 0, SEEK_END);
      if (end >= written && ::ftruncate(fd, end - written) != 0) {
        Log::Error("event log: cannot remove a partial line from " + file_.string());
      }
    }
    Log::Error("event log: cannot write " + file_.string() + ": " + std::strerror(errno));
  }
  ::close(fd);
  return ok;
}

}  // namespace af
