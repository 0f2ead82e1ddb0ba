/*
 * Reads the whole packaged key file into memory and then writes it over the working copy, turning
 * each failure into a message that names the step.
 */
#include "data/KeyFileCopy.h"

#include "platform/storage/AppPaths.h"
#include "platform/storage/FileBytes.h"

namespace af {

std::filesystem::path KeyFileCopy::PackagedPath() {
  return AppPaths::AssetsDir() / "Data" / kFileName;
}

std::filesystem::path KeyFileCopy::WorkingPath() {
  return AppPaths::DataDir() / kFileName;
}

Result<void> KeyFileCopy::Copy() {
  return Copy(PackagedPath(), WorkingPath());
}

Result<void> KeyFileCopy::Copy(const std::filesystem::path& packaged, const std::filesystem::path& working) {
  auto bytes = FileBytes::Read(packaged);
  if (!bytes) return Fail("the packaged key file: " + bytes.Error());
  // Reading a file of no bytes succeeds, so it needs its own check; without it the write would
  // replace a working key file by an empty one.
  if (bytes.Value().empty()) return Fail("the packaged key file " + packaged.string() + " is empty");
  // Owner-only, like every file that holds secrets.
  auto written = FileBytes::WriteAtomically(working, bytes.Value());
  if (!written) return Fail("the key file copy: " + written.Error());
  return {};
}

}  // namespace af
