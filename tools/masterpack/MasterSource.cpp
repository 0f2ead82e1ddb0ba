/*
 * Reads the source folders into SourceEnvironment values and collects what is wrong instead of
 * stopping at the first fault. LoadSource picks and sorts the environment folders and hands each
 * JSON file to LoadTable, which tests the file's outer shape and links the table to its record
 * description. Cell values are kept as parsed; comparing them with the record is left to later
 * checks. A returned environment may therefore be incomplete, and callers must look at the problem
 * list before relying on it.
 */
#include "masterpack/MasterSource.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace af::masterpack {

namespace fs = std::filesystem;

std::string FormatProblem(const Problem& problem) {
  std::string out = problem.File;
  std::string where;
  // Puts a comma only between parts, so any of the three may be absent. With none of them the line
  // is just "file: message".
  const auto add = [&](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
  if (!problem.Table.empty()) add("table \"" + problem.Table + "\"");
  if (problem.Row > 0) add("row " + std::to_string(problem.Row));
  if (!problem.Column.empty()) add("column \"" + problem.Column + "\"");
  if (!where.empty()) out += (out.empty() ? "" : ": ") + where;
  return out + ": " + problem.Message;
}

// The pointer refers into Tables and is valid only until that vector changes. Null means that no
// table of the name was loaded, which includes a file LoadTable rejected.
const SourceTable* SourceEnvironment::Find(std::string_view table) const {
  for (const auto& t : Tables)
    if (t.Name == table) return &t;
  return nullptr;
}

bool IsValidEnvironmentName(std::string_view name) {
  // regex_match must cover the whole name, so an empty name, a dot or a path separator is refused.
  static const std::regex pattern("[A-Za-z0-9_-]{1,32}");
  return std::regex_match(name.begin(), name.end(), pattern);
}

namespace {

// Returns nullopt for a fault that makes the whole file unusable. A bad row is reported too, but
// costs only that row.
std::optional<SourceTable> LoadTable(const fs::path& file, std::vector<Problem>& problems) {
  const std::string fileName = file.string();
  // Returns nullopt so that a caller can report and leave in one statement.
  const auto problem = [&](std::string table, std::string message) {
    problems.push_back({fileName, std::move(table), 0, {}, std::move(message)});
    return std::nullopt;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return problem({}, "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::ordered_json doc;
  // The parser throws on malformed text; catching it here lets the remaining files still be read.
  try {
    doc = nlohmann::ordered_json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    return problem({}, std::string("is not JSON: ") + e.what());
  }
  if (!doc.is_object()) return problem({}, "is not a JSON object");
  // contains comes before the brackets because indexing a non-const object with an absent key
  // would insert it.
  if (!doc.contains("table") || !doc["table"].is_string()) return problem({}, "has no text member \"table\"");
  SourceTable table;
  table.File = file;
  table.Name = doc["table"].get<std::string>();
  // Ties the table name to the file name. File names are unique in a folder, so an environment
  // can't hold two tables of one name and Find has at most one match.
  if (table.Name != file.stem().string())
    return problem(table.Name, "is named after \"" + file.stem().string() + "\" but holds the table \"" +
                                   table.Name + "\"");
  if (!doc.contains("columns") || !doc["columns"].is_array())
    return problem(table.Name, "has no array member \"columns\"");
  for (const auto& column : doc["columns"]) {
    if (!column.is_string()) return problem(table.Name, "\"columns\" holds something other than texts");
    table.Columns.push_back(column.get<std::string>());
  }
  if (!doc.contains("rows") || !doc["rows"].is_array())
    return problem(table.Name, "has no array member \"rows\"");
  int position = 0;
  for (auto& row : doc["rows"]) {
    // Counted before the shape test, so the number reported is the row's place in the file.
    ++position;
    if (!row.is_array()) {
      problems.push_back({fileName, table.Name, position, {}, "is not an array of values"});
      continue;
    }
    table.Rows.push_back(std::move(row));
  }
  const RecordInfo* info = FindRecordInfo(table.Name);
  // Player tables get null just like unknown names, which keeps them from being packed;
  // CheckStructure tells the two apart.
  table.Info = info && !info->IsPlayer ? info : nullptr;
  return table;
}

}  // namespace

std::vector<SourceEnvironment> LoadSource(const fs::path& sourceDir,
                                          const std::optional<std::string>& onlyEnvironment,
                                          std::vector<Problem>& problems) {
  std::vector<SourceEnvironment> environments;
  std::error_code ec;
  if (!fs::is_directory(sourceDir, ec)) {
    problems.push_back({sourceDir.string(), {}, 0, {}, "is not a folder"});
    return environments;
  }
  // Tested before the name is used as part of a path.
  if (onlyEnvironment && !IsValidEnvironmentName(*onlyEnvironment)) {
    problems.push_back(
        {*onlyEnvironment, {}, 0, {}, "is not a valid environment name ([A-Za-z0-9_-], 1 to 32)"});
    return environments;
  }
  std::vector<fs::path> dirs;
  for (const auto& entry : fs::directory_iterator(sourceDir, ec))
    if (entry.is_directory()) dirs.push_back(entry.path());
  // Directory iteration has no fixed order; sorting makes reports and output the same from run to
  // run.
  std::sort(dirs.begin(), dirs.end());
  for (const auto& dir : dirs) {
    const std::string name = dir.filename().string();
    if (onlyEnvironment && name != *onlyEnvironment) continue;
    if (!IsValidEnvironmentName(name)) {
      problems.push_back(
          {dir.string(), {}, 0, {}, "is not a valid environment name ([A-Za-z0-9_-], 1 to 32)"});
      continue;
    }
    SourceEnvironment env;
    env.Name = name;
    env.Dir = dir;
    std::vector<fs::path> files;
    // Only regular files directly in the folder count; subfolders are not searched.
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
      if (auto table = LoadTable(file, problems)) env.Tables.push_back(std::move(*table));
    // Added even when no file could be loaded, so the later checks can report its missing tables.
    environments.push_back(std::move(env));
  }
  if (onlyEnvironment && environments.empty())
    problems.push_back({(sourceDir / *onlyEnvironment).string(), {}, 0, {}, "no such environment folder"});
  return environments;
}

}  // namespace af::masterpack
