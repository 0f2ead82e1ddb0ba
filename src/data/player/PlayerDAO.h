#pragma once
// The writer of one player table: creates and migrates it at start-up, inserts its initial row, and
// writes records back by position (the record's fields in declaration order against the table's columns
// in list order): the single rows by an update of row 1, the lists by an insert-or-replace of their
// rows, with the logically deleted rows removed, all in one transaction per write.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntityCollectionObserver.h"
#include "data/EntityObserver.h"
#include "data/player/EAttributeType.h"
#include "data/records/FieldInfo.h"
#include "data/sqlite/BaseDAO.h"

namespace af {

class PlayerDAO : public BaseDAO {
 public:
  // The table's columns and their declarations (with their defaults).
  std::vector<std::string> ColumnNameList;
  std::vector<std::string> ColumnAttributeList;
  // The names and bare binder forms used by list writes.
  std::vector<std::string> InsertColumnNameList;
  std::vector<std::string> InsertColumnAttributeList;

  // Sets this object up for T's table: its columns, then (except for the reward items, whose table is
  // made by its first write) the table itself, migrated to the column list, and its initial row.
  template <class T>
  int InitPlayerDAO() {
    return SetUp(T::TableName);
  }

  // Appends a column and its declaration.
  void SetColumnInfo(std::string_view columnName, EAttributeType type, std::string_view defaultValue);
  void InitPlayerColumn();
  void InitAnalyticsColumn();
  void InitSkinColumn();
  void InitReleaseActionColumn();
  void InitRewardItemColumn();

  // Creates the table, or adds the trailing columns an older table lacks (with their defaults).
  int CreateTable();
  // Inserts the row id 1, every other column at its default, when the table has no rows.
  int InsertInitData();
  // Derives the insert lists: the same names, the declarations cut at " DEFAULT ". They are copies, so the
  // declarations keep their defaults for a table created or migrated later.
  void CreateInsertList();

  // Writes `record` as row 1, every column as its text form (bound as text, so the column types convert
  // numbers and booleans stay "True"/"False"). Any id but 1 writes nothing and returns 1, as does a table
  // that holds no row 1.
  template <class T>
  int UpdateDataByEntity(int32_t id, const T& record) {
    return UpdateRow(id, T::Fields(), &record);
  }
  // Writes the wrapped record only if it was touched since the last save; clears the mark only when the
  // write succeeded. A wrapper that holds no record is not written (1).
  template <class T>
  int UpdateDataByPlayerEntity(int32_t id, EntityObserver<T>& wrapper) {
    if (!wrapper.AccessedAfterSave()) return 0;
    if (!wrapper.HasValue()) return 1;
    const int rc = UpdateDataByEntity(id, wrapper.Peek());
    if (rc == 0) wrapper.ResetAccess();
    return rc;
  }
  // Inserts or replaces `records` and deletes the rows of `deleted` by id, in one transaction; `drop`
  // drops the table first.
  template <class T>
  int UpdateDataByEntityList(const std::vector<T>& records, bool drop, const std::vector<T>& deleted = {}) {
    std::vector<const void*> rows;
    rows.reserve(records.size());
    for (const auto& r : records) rows.push_back(&r);
    std::vector<int64_t> deletedIds;
    deletedIds.reserve(deleted.size());
    for (const auto& r : deleted) deletedIds.push_back(r.Index());
    return WriteRows(T::Fields(), rows, drop, deletedIds);
  }
  // Writes the list only if it was touched since the last save: the live rows are stored and the
  // logically deleted rows removed from the table. The mark is cleared only when the write succeeded.
  template <class T>
  int UpdateDataByPlayerEntityList(EntityCollectionObserver<T>& list, bool drop) {
    if (!list.AccessedAfterSave()) return 0;
    const int rc = UpdateDataByEntityList(list.ReusableCache(), drop, list.DeletedCache());
    if (rc == 0) {
      list.ClearDeletedCache();
      list.ResetAccess();
    }
    return rc;
  }
  // Writes the list as it is (live rows stored, logically deleted ones removed) and leaves its mark and
  // deleted rows alone: for a save of several tables, which clears them once the whole is committed.
  template <class T>
  int UpdateDataByPendingList(const EntityCollectionObserver<T>& list) {
    return UpdateDataByEntityList(list.ReusableCache(), false, list.DeletedCache());
  }

 private:
  int SetUp(std::string_view tableName);
  int UpdateRow(int32_t id, std::span<const FieldInfo> fields, const void* record);
  int WriteRows(std::span<const FieldInfo> fields, const std::vector<const void*>& records, bool drop,
                const std::vector<int64_t>& deletedIds);
};

}  // namespace af
