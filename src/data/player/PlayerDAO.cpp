#include "data/player/PlayerDAO.h"

#include <variant>

#include "data/player/PlayerTableSchema.h"
#include "data/sqlite/NumberText.h"
#include "platform/core/Log.h"

namespace af {
namespace {

using Db = SqlCipherDatabase;

constexpr std::string_view kRewardItemTable = "player_reward_item";

// The stored text form of a field value: integers in decimal, floats in their shortest form, booleans
// as "True"/"False", texts as they are and an absent text as the empty text.
std::string TextForm(const FieldValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return number_text::FormatInteger(*i);
  // Only float fields hand out doubles, and each holds a float exactly.
  if (const auto* d = std::get_if<double>(&value)) return number_text::FormatFloat(static_cast<float>(*d));
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

}  // namespace

void PlayerDAO::SetColumnInfo(std::string_view columnName, EAttributeType type,
                              std::string_view defaultValue) {
  ColumnNameList.emplace_back(columnName);
  const std::string tail = " NOT NULL DEFAULT " + std::string(defaultValue);
  switch (type) {
    case EAttributeType::PrimaryKey:
      ColumnAttributeList.emplace_back(kPrimaryKeyAttribute);
      break;
    case EAttributeType::PrimaryKeyAutoincrement:
      ColumnAttributeList.push_back("INTEGER PRIMARY KEY AUTOINCREMENT" + tail);
      break;
    case EAttributeType::Integer:
      ColumnAttributeList.push_back("INTEGER" + tail);
      break;
    case EAttributeType::Real:
      ColumnAttributeList.push_back("REAL" + tail);
      break;
    case EAttributeType::Text:
      ColumnAttributeList.push_back("TEXT" + tail);
      break;
    default:
      // Not a declarable form: CreateTable refuses the list rather than guess a type.
      ColumnAttributeList.push_back(tail);
      break;
  }
}

namespace {

void AddColumns(PlayerDAO& dao, std::span<const PlayerColumn> columns) {
  for (const auto& c : columns) dao.SetColumnInfo(c.Name, c.Kind, c.Default);
}

}  // namespace

void PlayerDAO::InitPlayerColumn() {
  AddColumns(*this, PlayerInfoColumns());
}
void PlayerDAO::InitAnalyticsColumn() {
  AddColumns(*this, PlayerAnalyticsColumns());
}
void PlayerDAO::InitSkinColumn() {
  AddColumns(*this, PlayerSkinColumns());
}
void PlayerDAO::InitReleaseActionColumn() {
  AddColumns(*this, PlayerReleaseActionColumns());
}
void PlayerDAO::InitRewardItemColumn() {
  AddColumns(*this, PlayerRewardItemColumns());
}

int PlayerDAO::SetUp(std::string_view tableName) {
  TableName = tableName;
  // A set-up may run again on the same object (after a reboot): start from empty lists.
  ColumnNameList.clear();
  ColumnAttributeList.clear();
  InsertColumnNameList.clear();
  InsertColumnAttributeList.clear();
  AddColumns(*this, PlayerTableColumns(tableName));
  if (ColumnNameList.empty()) {
    Log::Error("database: " + QuoteIdentifier(tableName) + " is not a player table");
    return 1;
  }
  int rc = 0;
  if (tableName != kRewardItemTable) {
    rc = CreateTable();
    if (rc == 0) rc = InsertInitData();
  }
  CreateInsertList();
  return rc;
}

int PlayerDAO::CreateTable() {
  return AbstructDAO::CreateTable(ColumnAttributeList, ColumnNameList);
}

int PlayerDAO::InsertInitData() {
  int64_t count = 0;
  // A failed count is not "no rows": inserting then could fail on a row that is there after all, or
  // write into a file that could not be read.
  const int rc = CountAllData(count);
  if (rc != Db::kOk) return rc;
  if (count > 0) return 0;
  return InsertDataBySentence({{"id", DataValue{int64_t{1}}}});
}

void PlayerDAO::CreateInsertList() {
  InsertColumnNameList = ColumnNameList;
  InsertColumnAttributeList = ColumnAttributeList;
  for (auto& attribute : InsertColumnAttributeList) {
    const auto at = attribute.find(" DEFAULT ");
    if (at != std::string::npos) attribute.erase(at);
  }
}

int PlayerDAO::UpdateRow(int32_t id, std::span<const FieldInfo> fields, const void* record) {
  if (id != 1) return 1;
  if (ColumnNameList.empty() || ColumnNameList.size() > fields.size()) {
    Log::Error("database: the columns of " + QuoteIdentifier(TableName) + " do not match its record");
    return 1;
  }
  std::vector<ColumnValue> set;
  set.reserve(ColumnNameList.size());
  for (std::size_t i = 0; i < ColumnNameList.size(); ++i) {
    set.push_back({ColumnNameList[i], DataValue{TextForm(fields[i].Get(record))}});
  }
  const int rc = UpdateBySentence(set, ColumnValue{"id", DataValue{int64_t{id}}});
  if (rc != 0) return rc;
  // An update of a missing row succeeds without writing anything; that is a lost save, not a success.
  if (Database()->Changes() == 0) {
    Log::Error("database: " + QuoteIdentifier(TableName) + " holds no row 1 to update");
    return 1;
  }
  return 0;
}

int PlayerDAO::WriteRows(std::span<const FieldInfo> fields, const std::vector<const void*>& records,
                         bool drop, const std::vector<int64_t>& deletedIds) {
  const std::size_t n = InsertColumnNameList.size();
  if (n == 0 || n > fields.size() || InsertColumnAttributeList.size() < n) {
    Log::Error("database: the insert columns of " + QuoteIdentifier(TableName) + " are not set up");
    return 1;
  }
  std::vector<std::vector<std::string>> columns(n);
  for (std::size_t c = 0; c < n; ++c) {
    columns[c].reserve(records.size());
    for (const void* record : records) columns[c].push_back(TextForm(fields[c].Get(record)));
  }
  if (SQLiteOpen() != Db::kOk) return Db::kCantOpen;
  // Drop, create or migrate, deletes and inserts are one change: a failure anywhere leaves the table as
  // it was before the write. Inside a transaction already open (a save of several tables) they join it,
  // and its owner commits or rolls back.
  const bool own = !Database()->InTransaction();
  if (own && Database()->Exec("BEGIN;") != Db::kOk) {
    LogFailure("beginning the list", 1);
    return 1;
  }
  int rc = drop ? Database()->Exec("DROP TABLE IF EXISTS " + QuoteIdentifier(TableName) + ";") : Db::kOk;
  if (rc == Db::kOk) rc = CreateTableIn(TableName, ColumnAttributeList, ColumnNameList);
  if (rc == Db::kOk) rc = DeleteByIds(deletedIds);
  if (rc == Db::kOk) rc = InsertRowsIn(TableName, InsertColumnAttributeList, InsertColumnNameList, columns);
  if (rc == Db::kOk && own && Database()->Exec("COMMIT;") != Db::kOk) rc = 1;
  if (rc != Db::kOk) {
    LogFailure("writing the list", rc);
    if (own) RollBackIfOpen();
    return 1;
  }
  return 0;
}

}  // namespace af
