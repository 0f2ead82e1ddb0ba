#pragma once
// The readable master source: one folder per environment under the source folder, one JSON file
// per table in it, {"table": name, "columns": [...], "rows": [[...], ...]} with each row's values in
// column order. Also the problem report every step of masterpack writes to.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records/RecordRegistry.h"

namespace af::masterpack {

// One thing wrong with a source, located as closely as it can be. Row is the 1-based position in
// "rows" (0: not about one row); Column is a column name (empty: not about one column).
struct Problem {
  std::string File;
  std::string Table;
  int Row = 0;
  std::string Column;
  std::string Message;
};

// "file: table "t", row 3, column "c": message".
std::string FormatProblem(const Problem& problem);

struct SourceTable {
  std::filesystem::path File;
  std::string Name;
  std::vector<std::string> Columns;
  std::vector<nlohmann::ordered_json> Rows;  // each an array, as read
  const RecordInfo* Info = nullptr;          // null when no master record uses the name
};

struct SourceEnvironment {
  std::string Name;
  std::filesystem::path Dir;
  std::vector<SourceTable> Tables;  // in file-name order
  const SourceTable* Find(std::string_view table) const;
};

// Environment names become address and folder parts, so only [A-Za-z0-9_-]{1,32} is accepted.
bool IsValidEnvironmentName(std::string_view name);

// Reads every environment folder (or only `onlyEnvironment`), in name order. A file that cannot be
// read, is not JSON or does not have the three members with the right shapes is a problem and is
// left out of its environment.
std::vector<SourceEnvironment> LoadSource(const std::filesystem::path& sourceDir,
                                          const std::optional<std::string>& onlyEnvironment,
                                          std::vector<Problem>& problems);

}  // namespace af::masterpack
