// The pieces of stage construction that master data can break: the trolley id list and the names
// that form resource paths.
#include <gtest/gtest.h>

#include "ingame/construction/InGameFactory.h"

namespace af {
namespace {

TEST(InGameFactory, TrolleyIdsKeepTheWholeNumbersInOrder) {
  struct Case {
    std::string text;
    std::vector<int32_t> ids;
  };
  const std::vector<Case> cases = {
      {"2,x, 3", {2, 3}}, {"", {}}, {"1", {1}}, {" 4 ,\t5 ,", {4, 5}}, {"1.5,2a,,7", {7}}, {"3,3", {3, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InGameFactory::ParseTrolleyIds(c.text), c.ids) << "\"" << c.text << "\"";
}

TEST(InGameFactory, OnlyPlainNamesFormResourcePaths) {
  EXPECT_TRUE(InGameFactory::IsSafeResourceName("Trolley01"));
  EXPECT_TRUE(InGameFactory::IsSafeResourceName("Big_Cake-2"));
  for (const char* bad : {"", "../Popup/CmnPopup", "Food/Cookie", "Cookie ", "Co\\okie"})
    EXPECT_FALSE(InGameFactory::IsSafeResourceName(bad)) << bad;
}

}  // namespace
}  // namespace af
