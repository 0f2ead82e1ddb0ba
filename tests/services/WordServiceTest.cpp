// The word lookup: the fallback text of an absent keyword, and a repeated keyword that must not stop
// the map half-built.
#include "services/WordService.h"

#include <gtest/gtest.h>

#include "LookupRows.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"

namespace af {
namespace {

using service_test::Word;

TEST(WordService, AnAbsentKeywordGivesTheFallbackText) {
  ZnDataManagerModel model;
  model.WordList = {Word(1, "item_tab_color_code", "#FFAA00")};
  WordService words(model);
  EXPECT_EQ(words.GetWord("item_tab_color_code"), "#FFAA00");
  EXPECT_EQ(words.GetWord("multiply_gem_reward_popup_title"),
            "key :multiply_gem_reward_popup_title is none!");
  EXPECT_EQ(words.GetWord(""), "key : is none!");
}

TEST(WordService, ARepeatedKeywordTakesTheLaterRowLogsItAndKeepsBuilding) {
  ZnDataManagerModel model;
  model.WordList = {Word(1, "unlock_progress_reward_coin_text", "old"),
                    Word(2, "tutorial_arrow_color_code", "#00FF00"),
                    Word(3, "unlock_progress_reward_coin_text", "new"),
                    Word(4, "unlock_progress_reward_stage_text", "stage")};
  store_test::LogCapture log;
  WordService words(model);
  EXPECT_EQ(words.GetWord("unlock_progress_reward_coin_text"), "new");
  // The rows after the clash are in the map too.
  EXPECT_EQ(words.GetWord("unlock_progress_reward_stage_text"), "stage");
  EXPECT_EQ(words.WordDict().size(), 3u);
  EXPECT_TRUE(log.Contains("unlock_progress_reward_coin_text")) << log.All();
}

}  // namespace
}  // namespace af
