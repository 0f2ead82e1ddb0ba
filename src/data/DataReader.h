#pragma once
// The read side of the data manager: the generic readers that turn table rows into records, and the
// three steps that fill the catalogue (the version data after the version master, the player lists and
// the master lists in the caching step). It reads through the store's one connection.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntityCollectionObserver.h"
#include "data/EntityObserver.h"
#include "data/PlayerStore.h"
#include "data/ZnDataManagerModel.h"
#include "platform/core/Log.h"

namespace af {

// The outcome of a single-row read.
enum class ReadStatus {
  Found,
  // The table holds no row with that id.
  NoRow,
  // The row is there, but a value does not fit its field.
  NotConverted,
  // The query failed: the table is missing, or the database cannot be read.
  Failed,
};

constexpr const char* ToString(ReadStatus status) {
  switch (status) {
    case ReadStatus::Found:
      return "was read";
    case ReadStatus::NoRow:
      return "is missing";
    case ReadStatus::NotConverted:
      return "does not convert";
    case ReadStatus::Failed:
      return "could not be read";
  }
  return "";
}

class DataReader {
 public:
  explicit DataReader(PlayerStore& store) : store_(store) {}

  // The store's shared table reader, pointed at `tableName`.
  BaseDAO& GetBaseDAO(std::string_view tableName) { return store_.GetBaseDAO(tableName); }

  // Reads the row with that id into `entity` (none unless it was found and converts).
  template <class T>
  ReadStatus GetEntityData(std::string_view id, std::optional<T>& entity, std::string_view tableName) {
    entity.reset();
    const DataTable table = GetBaseDAO(tableName).GetDataById(id);
    if (!table.Ok()) return ReadStatus::Failed;
    if (table.Rows.empty()) return ReadStatus::NoRow;
    entity = ZnDataManagerModel::ConvertToEntity<T>(table.Rows.front());
    return entity ? ReadStatus::Found : ReadStatus::NotConverted;
  }
  // As above, into a wrapper: its value becomes the record read, or none (which marks it touched).
  template <class T>
  ReadStatus GetEntityData(std::string_view id, EntityObserver<T>& wrapper, std::string_view tableName) {
    std::optional<T> entity;
    const ReadStatus status = GetEntityData(id, entity, tableName);
    wrapper.SetValue(std::move(entity));
    return status;
  }

  // Every row of a master table, in the order the table returns them. A missing or unreadable table
  // gives an empty list; the list ends at the first row that does not convert (logged).
  template <class T>
  std::vector<T> GetEntityList(std::string_view tableName) {
    std::vector<T> list;
    BaseDAO& dao = GetBaseDAO(tableName);
    if (dao.IsExistTable() != 1) {
      LogUnreadable(tableName, "it is not in the database");
      return list;
    }
    const DataTable table = dao.GetAllData();
    if (!table.Ok()) LogUnreadable(tableName, "it cannot be read");
    list.reserve(table.Rows.size());
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
      auto record = ZnDataManagerModel::ConvertToEntity<T>(table.Rows[i]);
      if (!record) {
        LogBadRow(tableName, i, "the rows from here on are left out");
        break;
      }
      list.push_back(std::move(*record));
    }
    return list;
  }

  // Every row of a player table in a new change-tracking list. A row that does not convert is skipped
  // (logged), not the end of the list, and the list's id count starts at the table's highest stored id,
  // so no new row can take the id of a row that is stored but was left out.
  template <class T>
  EntityCollectionObserver<T> GetPlayerEntityCollectionObserver(std::string_view tableName) {
    EntityCollectionObserver<T> observer;
    std::vector<T> rows;
    BaseDAO& dao = GetBaseDAO(tableName);
    // The reward-item table is made by its first write; until then its list is simply empty.
    const int exists = dao.IsExistTable();
    if (exists != 1) {
      if (exists == 2) LogUnreadable(tableName, "the database cannot be read");
      return observer;
    }
    const DataTable table = dao.GetAllData();
    int64_t maxIndex = 0;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
      auto record = ZnDataManagerModel::ConvertToEntity<T>(table.Rows[i]);
      if (!record) {
        LogBadRow(tableName, i, "it is skipped");
        continue;
      }
      maxIndex = std::max<int64_t>(maxIndex, record->Index());
      if (!record->LogicallyDeleted()) rows.push_back(std::move(*record));
    }
    int64_t storedMax = 0;
    if (dao.MaxId(storedMax) == 0) maxIndex = std::max(maxIndex, storedMax);
    if (maxIndex > std::numeric_limits<int32_t>::max()) {
      Log::Error("database: " + std::string(tableName) + " holds an id beyond the 32-bit range");
      maxIndex = std::numeric_limits<int32_t>::max();
    }
    observer.SetCurrentMaxIndex(static_cast<int32_t>(maxIndex));
    observer.SetCache(rows);
    return observer;
  }

  // The version record (row 1 of "version_info") and the released-master list. False when the version
  // row is missing or does not convert; the record is then left at its zero values.
  bool CacheVersionData(ZnDataManagerModel& model);
  // The analytics row and the three player lists (the player row itself is read when the player tables
  // are opened). False when the analytics row could not be read.
  bool CachePlayerData(ZnDataManagerModel& model);
  // Every other master list, each replaced by a new one.
  void CacheMasterData(ZnDataManagerModel& model);

 private:
  static void LogUnreadable(std::string_view tableName, std::string_view reason);
  static void LogBadRow(std::string_view tableName, std::size_t position, std::string_view consequence);

  PlayerStore& store_;
};

}  // namespace af
