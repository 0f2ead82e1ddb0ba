#pragma once
// One open, keyed connection to an encrypted SQLite database file (SQLCipher), with its compiled
// statements. The game keeps one of these for the whole run: opening and keying a file derives the key
// anew (64,000 rounds, tens of milliseconds), far too slow to repeat for every save.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The engine's own handle types, declared only, so no engine header reaches the game.
struct sqlite3;
struct sqlite3_stmt;

namespace af {

class SqlCipherDatabase {
 public:
  // The engine's result codes that callers test for (the values are the engine's own).
  static constexpr int kOk = 0;
  static constexpr int kError = 1;
  static constexpr int kMisuse = 21;
  static constexpr int kCantOpen = 14;
  static constexpr int kNotADatabase = 26;
  static constexpr int kRow = 100;
  static constexpr int kDone = 101;

  enum class ColumnType { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };
  enum class JournalMode { Delete, Wal };
  enum class Synchronous { Off, Normal, Full };

  // Journal and sync settings of a connection. The defaults are the game's choice (see the .cpp for the
  // measurements); tests and benchmarks may pick others.
  struct Options {
    JournalMode Journal = JournalMode::Wal;
    Synchronous Sync = Synchronous::Full;
  };

  // A compiled statement of the connection; finalized when destroyed. Parameter and column positions
  // follow the engine: parameters count from 1, result columns from 0.
  class Statement {
   public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Valid() const { return stmt_ != nullptr; }
    int ParameterCount() const;
    int BindInt64(int index, int64_t value);
    int BindDouble(int index, double value);
    // The bytes are copied by the engine, so the text need not outlive the call.
    int BindText(int index, std::string_view value);
    int BindNull(int index);
    // kRow, kDone or an error code.
    int Step();
    int Reset();
    int ClearBindings();
    void Finalize();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    ColumnType TypeOf(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::vector<std::uint8_t> ColumnBlob(int column) const;

   private:
    friend class SqlCipherDatabase;
    sqlite3_stmt* stmt_ = nullptr;
  };

  SqlCipherDatabase() = default;
  ~SqlCipherDatabase();
  SqlCipherDatabase(const SqlCipherDatabase&) = delete;
  SqlCipherDatabase& operator=(const SqlCipherDatabase&) = delete;

  // Opens `file` (creating it when missing), keys it with `key` unchanged under the library's default
  // cipher settings, and proves the key by reading the schema. Returns kOk, or: kMisuse for an empty key,
  // kCantOpen when the file cannot be opened, kNotADatabase when the key is wrong or the file is not a
  // database. On failure the connection is closed and nothing was written to the file. An open connection
  // is closed first.
  int Open(const std::filesystem::path& file, std::string_view key, Options options);
  int Open(const std::filesystem::path& file, std::string_view key) { return Open(file, key, Options()); }
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // Whether the connection is open on `file` with `key` (the key itself is not kept, only a digest).
  bool IsOpenWith(const std::filesystem::path& file, std::string_view key) const;
  const std::filesystem::path& File() const { return file_; }

  // Runs one or more statements that return no rows.
  int Exec(std::string_view sql);
  // Compiles the first statement of `sql` into `out` (finalizing what `out` held).
  int Prepare(std::string_view sql, Statement& out);
  // The engine's message for the last failure (or the last failed open).
  std::string ErrorMessage() const;
  // The rows changed by the last insert, update or delete.
  int64_t Changes() const;
  // True while a transaction begun on this connection is open.
  bool InTransaction() const;
  // "ok" for a sound file, otherwise the problems found, one per line.
  std::string IntegrityCheck();
  // The journal mode in force, as the engine names it ("wal", "delete", ...).
  std::string JournalModeName();

 private:
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::size_t keyDigest_ = 0;
  std::string openError_;
};

}  // namespace af
