#pragma once
// Database files opened with the engine's C API directly, the way an older build of the game or a person
// with the sqlcipher tool opens them: library defaults, the key text as it is. Tests use it to build
// fixtures and to check the stored format without going through the layer under test.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace af::store_test {

class RawSqlCipher {
 public:
  RawSqlCipher(const std::filesystem::path& file, std::string_view key) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "raw open failed";
    if (sqlite3_key(db_, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
      ADD_FAILURE() << "raw key failed";
  }
  ~RawSqlCipher() { sqlite3_close(db_); }
  RawSqlCipher(const RawSqlCipher&) = delete;
  RawSqlCipher& operator=(const RawSqlCipher&) = delete;

  int Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (error) lastError_ = error;
    sqlite3_free(error);
    return rc;
  }
  // The first column of the first row as text ("<null>" for null, "<none>" without a row, "<error: ...>"
  // when the query fails).
  std::string Scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      return "<error: " + std::string(sqlite3_errmsg(db_)) + ">";
    }
    std::string out = "<none>";
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "<null>";
    } else if (rc != SQLITE_DONE) {
      out = "<error: " + std::string(sqlite3_errmsg(db_)) + ">";
    }
    sqlite3_finalize(stmt);
    return out;
  }
  const std::string& LastError() const { return lastError_; }

 private:
  sqlite3* db_ = nullptr;
  std::string lastError_;
};

}  // namespace af::store_test
