#include "platform/storage/SqlCipherDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <functional>
#include <utility>

#include "platform/storage/Durability.h"

#ifndef SQLITE_HAS_CODEC
#error "SqlCipherDatabase must be compiled with SQLITE_HAS_CODEC, or sqlite3_key is not declared"
#endif

namespace af {

static_assert(SqlCipherDatabase::kOk == SQLITE_OK);
static_assert(SqlCipherDatabase::kError == SQLITE_ERROR);
static_assert(SqlCipherDatabase::kMisuse == SQLITE_MISUSE);
static_assert(SqlCipherDatabase::kCantOpen == SQLITE_CANTOPEN);
static_assert(SqlCipherDatabase::kNotADatabase == SQLITE_NOTADB);
static_assert(SqlCipherDatabase::kRow == SQLITE_ROW);
static_assert(SqlCipherDatabase::kDone == SQLITE_DONE);
static_assert(static_cast<int>(SqlCipherDatabase::ColumnType::Integer) == SQLITE_INTEGER);
static_assert(static_cast<int>(SqlCipherDatabase::ColumnType::Float) == SQLITE_FLOAT);
static_assert(static_cast<int>(SqlCipherDatabase::ColumnType::Text) == SQLITE_TEXT);
static_assert(static_cast<int>(SqlCipherDatabase::ColumnType::Blob) == SQLITE_BLOB);
static_assert(static_cast<int>(SqlCipherDatabase::ColumnType::Null) == SQLITE_NULL);

namespace {

std::size_t KeyDigest(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

}  // namespace

// Statement.

SqlCipherDatabase::Statement::~Statement() {
  Finalize();
}

SqlCipherDatabase::Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqlCipherDatabase::Statement& SqlCipherDatabase::Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Finalize();
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

int SqlCipherDatabase::Statement::ParameterCount() const {
  return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

int SqlCipherDatabase::Statement::BindInt64(int index, int64_t value) {
  return stmt_ ? sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)) : SQLITE_MISUSE;
}

int SqlCipherDatabase::Statement::BindDouble(int index, double value) {
  return stmt_ ? sqlite3_bind_double(stmt_, index, value) : SQLITE_MISUSE;
}

int SqlCipherDatabase::Statement::BindText(int index, std::string_view value) {
  if (!stmt_) return SQLITE_MISUSE;
  // The engine takes an int length; a text that long is not a value this game stores.
  if (value.size() > static_cast<std::size_t>(INT32_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

int SqlCipherDatabase::Statement::BindNull(int index) {
  return stmt_ ? sqlite3_bind_null(stmt_, index) : SQLITE_MISUSE;
}

int SqlCipherDatabase::Statement::Step() {
  if (!stmt_) return SQLITE_MISUSE;
  const int rc = sqlite3_step(stmt_);
  // A write outside a transaction is committed when its statement is done.
  if (rc == SQLITE_DONE && !sqlite3_stmt_readonly(stmt_) && sqlite3_get_autocommit(sqlite3_db_handle(stmt_)))
    Durability::FilesChanged();
  return rc;
}

int SqlCipherDatabase::Statement::Reset() {
  return stmt_ ? sqlite3_reset(stmt_) : SQLITE_MISUSE;
}

int SqlCipherDatabase::Statement::ClearBindings() {
  return stmt_ ? sqlite3_clear_bindings(stmt_) : SQLITE_MISUSE;
}

void SqlCipherDatabase::Statement::Finalize() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

int SqlCipherDatabase::Statement::ColumnCount() const {
  return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

std::string SqlCipherDatabase::Statement::ColumnName(int column) const {
  const char* name = stmt_ ? sqlite3_column_name(stmt_, column) : nullptr;
  return name ? std::string(name) : std::string();
}

SqlCipherDatabase::ColumnType SqlCipherDatabase::Statement::TypeOf(int column) const {
  return stmt_ ? static_cast<ColumnType>(sqlite3_column_type(stmt_, column)) : ColumnType::Null;
}

int64_t SqlCipherDatabase::Statement::ColumnInt64(int column) const {
  return stmt_ ? static_cast<int64_t>(sqlite3_column_int64(stmt_, column)) : 0;
}

double SqlCipherDatabase::Statement::ColumnDouble(int column) const {
  return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0;
}

std::string SqlCipherDatabase::Statement::ColumnText(int column) const {
  if (!stmt_) return {};
  // The text first, then its byte count: asking for the bytes first could convert the value twice.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int bytes = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

std::vector<std::uint8_t> SqlCipherDatabase::Statement::ColumnBlob(int column) const {
  if (!stmt_) return {};
  const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int bytes = sqlite3_column_bytes(stmt_, column);
  return blob ? std::vector<std::uint8_t>(blob, blob + bytes) : std::vector<std::uint8_t>();
}

// Connection.

SqlCipherDatabase::~SqlCipherDatabase() {
  Close();
}

// Journal and sync settings, measured on this machine (ext4, SQLCipher 3.4.1, Release build;
// bench/store_bench.cpp, median of five runs of one player-row save, the 47-column single-row update in
// its own transaction, on the open connection):
//   WAL,              synchronous=FULL    0.36 ms  (one sync of the log per save; 0.6-1.0 ms while
//                                                  other builds kept the disk busy)
//   WAL,              synchronous=NORMAL  0.15 ms  (no sync per save; the log is synced at checkpoints)
//   rollback journal, synchronous=FULL    1.85 ms  (journal, file and directory synced per save)
//   open + key + the same update + close  102 ms   (the key derivation of every open, ~100 ms of CPU)
// Every setting here survives a killed process: a commit is in the log or it is not, and the log is
// replayed or ignored at the next open (CrashSafetyTest kills a saving process at random moments).
// They differ on power loss: WAL with FULL keeps every committed save, NORMAL may lose the last few
// saves (never the file). Crash safety comes first and FULL fits the one-millisecond budget of a save, so
// the game uses WAL with synchronous=FULL.
int SqlCipherDatabase::Open(const std::filesystem::path& file, std::string_view key, Options options) {
  Close();
  openError_.clear();
  if (key.empty()) {
    openError_ = "the database key is empty";
    return SQLITE_MISUSE;
  }
  if (key.size() > static_cast<std::size_t>(INT32_MAX)) {
    openError_ = "the database key is too long";
    return SQLITE_MISUSE;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    openError_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
  }
  // The key text as it is, by its byte length; the library's defaults derive the page key from it.
  rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  if (rc == SQLITE_OK) {
    // Keying never fails on a wrong key: the first read of a page does. Reading the schema proves the
    // key before anything is written, so a wrong key can never lead to tables being created.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    const char* journal =
        options.Journal == JournalMode::Wal ? "PRAGMA journal_mode=WAL;" : "PRAGMA journal_mode=DELETE;";
    rc = sqlite3_exec(db, journal, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    const char* sync = options.Sync == Synchronous::Full     ? "PRAGMA synchronous=FULL;"
                       : options.Sync == Synchronous::Normal ? "PRAGMA synchronous=NORMAL;"
                                                             : "PRAGMA synchronous=OFF;";
    rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    openError_ = sqlite3_errmsg(db);
    sqlite3_close(db);
    return rc;
  }
  db_ = db;
  file_ = file;
  keyDigest_ = KeyDigest(key);
  return SQLITE_OK;
}

void SqlCipherDatabase::Close() {
  if (!db_) return;
  // sqlite3_close_v2 defers the close until stray statements are finalized instead of failing.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  file_.clear();
  keyDigest_ = 0;
}

bool SqlCipherDatabase::IsOpenWith(const std::filesystem::path& file, std::string_view key) const {
  return db_ != nullptr && file_ == file && keyDigest_ == KeyDigest(key);
}

int SqlCipherDatabase::Exec(std::string_view sql) {
  if (!db_) return SQLITE_MISUSE;
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  // What ran outside a transaction, or ended one, is committed now.
  if (sqlite3_get_autocommit(db_)) Durability::FilesChanged();
  return rc;
}

int SqlCipherDatabase::Prepare(std::string_view sql, Statement& out) {
  out.Finalize();
  if (!db_) return SQLITE_MISUSE;
  if (sql.size() > static_cast<std::size_t>(INT32_MAX)) return SQLITE_TOOBIG;
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  // Text with no statement in it compiles to nothing; callers expect a statement to step.
  if (!stmt) return SQLITE_MISUSE;
  out.stmt_ = stmt;
  return SQLITE_OK;
}

std::string SqlCipherDatabase::ErrorMessage() const {
  if (!db_) return openError_.empty() ? std::string("the database is not open") : openError_;
  return sqlite3_errmsg(db_);
}

int64_t SqlCipherDatabase::Changes() const {
  return db_ ? sqlite3_changes(db_) : 0;
}

bool SqlCipherDatabase::InTransaction() const {
  return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

std::string SqlCipherDatabase::IntegrityCheck() {
  Statement stmt;
  const int rc = Prepare("PRAGMA integrity_check;", stmt);
  if (rc != SQLITE_OK) return ErrorMessage();
  std::string result;
  int step = SQLITE_ROW;
  while ((step = stmt.Step()) == SQLITE_ROW) {
    if (!result.empty()) result += '\n';
    result += stmt.ColumnText(0);
  }
  if (step != SQLITE_DONE) {
    if (!result.empty()) result += '\n';
    result += ErrorMessage();
  }
  return result;
}

std::string SqlCipherDatabase::JournalModeName() {
  Statement stmt;
  if (Prepare("PRAGMA journal_mode;", stmt) != SQLITE_OK || stmt.Step() != SQLITE_ROW) return {};
  return stmt.ColumnText(0);
}

}  // namespace af
