#pragma once
// Copies the packaged key file (assets/Data/Data.bytes) to the data directory at every start, so an
// update that brings a new key file replaces the old copy. The working copy is replaced only after
// the packaged file was read completely and is not empty; any failure leaves it as it was.
#include <filesystem>

#include "platform/codec/Result.h"

namespace af {

struct KeyFileCopy {
  static constexpr const char* kFileName = "Data.bytes";

  // AppPaths::AssetsDir()/Data/Data.bytes.
  static std::filesystem::path PackagedPath();
  // AppPaths::DataDir()/Data.bytes.
  static std::filesystem::path WorkingPath();

  // From PackagedPath() to WorkingPath(). A missing or empty packaged file is an error.
  static Result<void> Copy();
  static Result<void> Copy(const std::filesystem::path& packaged, const std::filesystem::path& working);
};

}  // namespace af
