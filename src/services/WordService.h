#pragma once
// Texts of the master data by keyword: the word table as a keyword-to-text map, built once at
// construction from the catalogue's list.
#include <string>
#include <string_view>
#include <unordered_map>

namespace af {

class ZnDataManagerModel;

class WordService {
 public:
  explicit WordService(ZnDataManagerModel& model);

  // Rebuilds the map from the catalogue. A repeated keyword is a master-data mistake, but it must not
  // leave the caching step half done: the later row wins and the clash is logged.
  void CacheMasterData();
  // The text for the keyword; when absent, "key :" + key + " is none!", which callers show as is.
  std::string GetWord(std::string_view key) const;

  const std::unordered_map<std::string, std::string>& WordDict() const { return wordDict_; }

 private:
  ZnDataManagerModel& model_;
  std::unordered_map<std::string, std::string> wordDict_;
};

}  // namespace af
