/*
 * Builds the served master files of one environment. PackEnvironment splits the tables into
 * version and game masters and sends each list through WriteMasterFile, which turns it into JSON
 * text, scrambles it, zips it and writes it. The paths written are collected on the way, and the
 * final cleanup deletes master files that are not among them. Nothing here validates cells: null
 * Info, short rows or values of the wrong kind must have been ruled out by CheckStructure
 * beforehand.
 */
#include "masterpack/MasterPack.h"

#include <set>

#include "masterpack/MasterCheck.h"
#include "platform/codec/Scramble.h"
#include "platform/codec/ZipArchive.h"
#include "platform/storage/FileBytes.h"

namespace af::masterpack {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view kMasterSuffix = ".json.encrypted.zip";

// Each typed get relies on Misfit having accepted the value for this kind; a text in an integer
// column would throw here.
Json CellValue(const Json& v, FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
      return v.get<int64_t>();
    case FieldKind::Float32:
      // Whole numbers stay integers, so "2" is not written as "2.0".
      if (v.is_number_integer()) return v;
      // Reached by values the source wrote as floats, such as 2.5.
      return v.get<double>();
    case FieldKind::Bool:
      return v.get<bool>();
    case FieldKind::Text:
      return v.get<std::string>();
  }
  return v;
}

// Makes one of the two leading objects of a table, keyed by position. For columns "id" and a text
// "name", the first is {"c0":"id","c1":"name"} and the second {"c0":"INTEGER PRIMARY KEY NOT
// NULL","c1":"TEXT NOT NULL"}. The ordered JSON type keeps c0, c1, ... in this order.
Json HeaderObject(const SourceTable& table, bool attributes) {
  Json header = Json::object();
  for (std::size_t c = 0; c < table.Info->Fields.size(); ++c) {
    const auto& field = table.Info->Fields[c];
    header["c" + std::to_string(c)] = attributes ? ColumnAttribute(field) : std::string(field.Column);
  }
  return header;
}

// Each stage works on the result of the one before, and the first failure ends the run before the
// file is touched. The base name also names the zip's entry: "game" gives the entry "game.json".
Result<fs::path> WriteMasterFile(const fs::path& dir, const std::string& baseName,
                                 const std::vector<const SourceTable*>& tables, uint8_t key) {
  const std::string text = BuildMasterText(tables);
  auto scrambled = Scramble::Apply(text, key);
  if (!scrambled) return Fail(baseName + ": " + scrambled.Error());
  auto zip = ZipArchive::WriteSingleEntry(baseName + ".json", AsBytes(scrambled.Value()));
  if (!zip) return Fail(baseName + ": " + zip.Error());
  const fs::path file = dir / (baseName + std::string(kMasterSuffix));
  // Served files are public: readable by everyone, like any other file of the build.
  const auto mode =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  if (auto written = FileBytes::WriteAtomically(file, zip.Value(), mode); !written)
    return Fail(written.Error());
  return file;
}

}  // namespace

// The registry drives the outer loop, so the output order doesn't depend on the order of the list
// passed in. A table whose name is not in the registry is left out.
std::string BuildMasterText(const std::vector<const SourceTable*>& tables) {
  Json master = Json::object();
  for (const auto& info : AllRecordInfos()) {
    for (const SourceTable* table : tables) {
      if (table->Name != info.TableName) continue;
      Json array = Json::array();
      array.push_back(HeaderObject(*table, false));
      array.push_back(HeaderObject(*table, true));
      // A table without rows still gets its two header objects.
      for (const auto& row : table->Rows) {
        Json object = Json::object();
        // Reads row[c] by position and stores it under the record's column name, which is right
        // only while the source columns have the record's order.
        for (std::size_t c = 0; c < info.Fields.size(); ++c)
          object[std::string(info.Fields[c].Column)] = CellValue(row[c], info.Fields[c].Kind);
        array.push_back(std::move(object));
      }
      master[table->Name] = std::move(array);
    }
  }
  Json doc = Json::object();
  doc["gameMaster"] = std::move(master);
  return doc.dump();
}

Result<std::vector<fs::path>> PackEnvironment(const SourceEnvironment& env, uint8_t scrambleKey,
                                              const fs::path& outDir) {
  // One folder per environment, so the cleanup below can't reach another environment's files.
  const fs::path dir = outDir / "master" / env.Name;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());

  std::vector<const SourceTable*> versionTables;
  std::vector<const SourceTable*> gameTables;
  for (const auto& table : env.Tables)
    (table.Info->InVersionMaster ? versionTables : gameTables).push_back(&table);

  std::vector<fs::path> written;
  // Records a path only after its file was written; the cleanup relies on this list being
  // complete.
  const auto write = [&](const std::string& baseName,
                         const std::vector<const SourceTable*>& tables) -> Result<void> {
    auto file = WriteMasterFile(dir, baseName, tables, scrambleKey);
    if (!file) return Fail(file.Error());
    written.push_back(file.Value());
    return {};
  };
  if (auto r = write("version", versionTables); !r) return Fail(r.Error());
  if (auto r = write("game", gameTables); !r) return Fail(r.Error());
  if (env.Name == "stg" || env.Name == "prd") {
    // The game master of each release; the source holds one game master, so all carry the same text.
    std::set<std::string> versions;
    if (const SourceTable* released = env.Find("released_master")) {
      const auto& fields = released->Info->Fields;
      for (std::size_t c = 0; c < fields.size(); ++c)
        if (fields[c].Column == "app_version")
          for (const auto& row : released->Rows) versions.insert(row[c].get<std::string>());
    }
    for (const auto& version : versions)
      if (auto r = write(version + "_and_game", gameTables); !r) return Fail(r.Error());
  }

  // Cleanup comes after all writes have succeeded; an earlier failure returns before it and leaves
  // the old files in place. The paths compare equal because both sides are dir joined with a file
  // name. Files without the master suffix are left alone.
  const std::set<fs::path> keep(written.begin(), written.end());
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.ends_with(kMasterSuffix) && !keep.count(entry.path()))
      fs::remove(entry.path(), ec);
  }
  return written;
}

}  // namespace af::masterpack
