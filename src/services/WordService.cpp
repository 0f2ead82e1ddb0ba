/*
 * Copies the word rows into a hash map when the service is constructed and answers lookups from
 * that copy, so a later change to the model's list shows only after CacheMasterData has run again.
 */
#include "services/WordService.h"

#include "data/ZnDataManagerModel.h"
#include "platform/core/Log.h"

namespace af {

WordService::WordService(ZnDataManagerModel& model) : model_(model) {
  CacheMasterData();
}

void WordService::CacheMasterData() {
  std::unordered_map<std::string, std::string> dict;
  for (const auto& row : model_.WordList) {
    const std::string key = row.Keyword.value_or("");
    auto [it, added] = dict.try_emplace(key, row.Text.value_or(""));
    if (!added) {
      Log::Warn("word: the keyword \"" + key + "\" is repeated; the later row (id " + std::to_string(row.Id) +
                ") is used");
      it->second = row.Text.value_or("");
    }
  }
  // The map is filled aside and swapped in whole, so keywords gone from the list disappear on a
  // rebuild.
  wordDict_ = std::move(dict);
}

std::string WordService::GetWord(std::string_view key) const {
  const auto it = wordDict_.find(std::string(key));
  if (it == wordDict_.end()) return "key :" + std::string(key) + " is none!";
  return it->second;
}

}  // namespace af
