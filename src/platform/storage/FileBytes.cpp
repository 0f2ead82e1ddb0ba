/*
 * Reads whole files under a size limit and replaces whole files through a temporary one. Both
 * public reads go through ReadImpl and differ only in how they treat a missing file. A write must
 * keep its order: fill the temporary file, flush it, close it, rename it over the target, flush
 * the directory, then report the change to Durability.
 */
#include "platform/storage/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/storage/Durability.h"

namespace af {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// Owns one descriptor and closes it on every return path; a negative value means the open failed
// and there is nothing to close.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the error close gives, which on some file systems is the write error.
  int Close() {
    const int r = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a number that may already
    // belong to another file.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

Result<std::optional<Bytes>> ReadImpl(const std::filesystem::path& path, std::size_t maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::optional<Bytes>();
    return Fail(Describe("cannot open", path, errno));
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return Fail(Describe("cannot read", path, errno));
  if (!S_ISREG(st.st_mode)) return Fail("not a regular file: " + path.string());
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::size_t>(st.st_size) > maxBytes)
    return Fail(path.string() + " is larger than the limit of " + std::to_string(maxBytes) + " bytes");
  Bytes out(static_cast<std::size_t>(st.st_size));
  std::size_t filled = 0;
  // Read to the end rather than trusting the size: a file that grows while it is read must not be
  // cut short silently, nor grow past the limit.
  for (;;) {
    // A full buffer does not prove the end of the file, only a read of 0 does. A 100-byte file
    // fills its 100 bytes, the buffer grows to 4096, the next read gives 0, and the result is cut
    // back to 100.
    if (filled == out.size()) {
      if (out.size() > maxBytes) break;
      // One byte beyond the limit is allowed on purpose: with a limit of 10, an 11th byte that
      // arrives shows the file is too large, while a file of exactly 10 still passes.
      out.resize(std::min(maxBytes + 1, std::max<std::size_t>(out.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd.Get(), out.data() + filled, out.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(Describe("cannot read", path, errno));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > maxBytes)
    return Fail(path.string() + " is larger than the limit of " + std::to_string(maxBytes) + " bytes");
  out.resize(filled);
  return std::optional<Bytes>(std::move(out));
}

}  // namespace

Result<Bytes> FileBytes::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  auto read = ReadImpl(path, maxBytes);
  if (!read) return Fail(read.Error());
  if (!read.Value()) return Fail("no such file: " + path.string());
  return std::move(*read.Value());
}

Result<std::optional<Bytes>> FileBytes::ReadIfExists(const std::filesystem::path& path,
                                                     std::size_t maxBytes) {
  return ReadImpl(path, maxBytes);
}

Result<void> FileBytes::WriteAtomically(const std::filesystem::path& path, ByteView bytes,
                                        std::filesystem::perms mode) {
  // Together with the process id this gives each write its own temporary name, so simultaneous
  // writers of one target do not share a file.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::path temp = path;
  temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

  // O_EXCL makes a leftover file of the same name an error instead of writing into it.
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode)));
  if (fd.Get() < 0) return Fail(Describe("cannot create", temp, errno));
  // Takes the error as a value because unlink may change errno before the text is built. Used for
  // failures up to the rename, while the temporary file still exists and has to be removed.
  const auto failWith = [&](const std::string& what, int error) {
    std::string text = Describe(what, path, error);
    ::unlink(temp.c_str());
    return Fail(std::move(text));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failWith("cannot write", errno);
    }
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) return failWith("cannot flush", errno);
  if (fd.Close() != 0) return failWith("cannot write", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return failWith("cannot replace", errno);
  // The rename itself is only durable once the directory is flushed too.
  FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.Get() >= 0) ::fsync(dirFd.Get());
  Durability::FilesChanged();
  return {};
}

}  // namespace af
