#include "platform/sdk/EventLogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"

namespace af {

EventLogFile::EventLogFile() : EventLogFile(AppPaths::DataDir() / kFileName) {}

EventLogFile::EventLogFile(std::filesystem::path file) : file_(std::move(file)) {}

bool EventLogFile::Append(std::string_view jsonObject) const {
  if (jsonObject.find('\n') != std::string_view::npos) {
    Log::Error("event log: an event may not contain a line break");
    return false;
  }
  std::string line(jsonObject);
  line.push_back('\n');
  // O_APPEND makes the one write land at the end as a whole, even with another writer on the file;
  // the write goes straight to the system, so nothing waits in a buffer of ours.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("event log: cannot open " + file_.string() + ": " + std::strerror(errno));
    return false;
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
