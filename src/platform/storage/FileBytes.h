#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside the
// target, is flushed to the disk and then renamed over the target, so after a crash or a full disk
// the target holds either its old or its new bytes, never a part.
#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/codec/Bytes.h"
#include "platform/codec/Result.h"

namespace af {

struct FileBytes {
  static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

  // A missing file is an error, like one larger than maxBytes.
  static Result<Bytes> Read(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxBytes);
  // nullopt when the file does not exist; every other failure is an error.
  static Result<std::optional<Bytes>> ReadIfExists(const std::filesystem::path& path,
                                                   std::size_t maxBytes = kDefaultMaxBytes);
  // Creates the file with the given permission bits (before the umask) if it is new; an existing
  // file gets them as well, since it is replaced.
  static Result<void> WriteAtomically(const std::filesystem::path& path, ByteView bytes,
                                      std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                                    std::filesystem::perms::owner_write);
};

}  // namespace af
