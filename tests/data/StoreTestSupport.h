#pragma once
// Shared pieces of the data-store tests: a private temporary data directory, the test keys, a way to
// capture log lines, and direct reads of the database file that do not go through the layer under test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite/BaseDAO.h"
#include "platform/core/Log.h"

namespace af::store_test {

// A passphrase key like the key file's: every open derives the page key from it (64,000 rounds).
inline constexpr std::string_view kPassphraseKey = "antfeast-test-key-7f3a";
// A raw 256-bit key in the library's x'..' form skips the derivation; tests that open many times use it
// so the suite stays fast. It is still handed to the keying call unchanged.
inline constexpr std::string_view kFastKey =
    "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// A fresh directory of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "antfeast-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary directory";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Collects the log lines written while it lives.
class LogCapture {
 public:
  // Logging is switched on while capturing (another test may have left it off).
  LogCapture() : wasEnabled_(Log::Enabled()) {
    Log::SetEnabled(true);
    Log::SetSink([this](Log::Level level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() {
    Log::SetSink({});
    Log::SetEnabled(wasEnabled_);
  }
  bool Contains(std::string_view part) const {
    for (const auto& l : lines_)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string all;
    for (const auto& l : lines_) all += l.text + "\n";
    return all;
  }

 private:
  struct Line {
    Log::Level level;
    std::string text;
  };
  bool wasEnabled_;
  std::vector<Line> lines_;
};

// The declared column names of a table, in order.
inline std::vector<std::string> ColumnsOf(BaseDAO& dao, std::string_view table) {
  std::vector<std::string> names;
  const DataTable info = dao.ExecuteQuery("PRAGMA table_info(" + AbstructDAO::QuoteIdentifier(table) + ");");
  for (const auto& row : info.Rows) names.push_back(std::get<std::string>(row["name"]));
  return names;
}

}  // namespace af::store_test
