#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/GlobalMasterEnv.h"
#include "services/ResourcesData.h"

namespace af {
namespace {

// The environment names are folder names on the content server and values of the remote configuration;
// among fifteen near-identical test names a wrong letter or case is easy to miss by eye.
TEST(GlobalMasterEnv, TestEnvironmentsAreTestFollowedByTheirLetter) {
  const std::vector<std::string_view> tests = {
      GlobalMasterEnv::TestA, GlobalMasterEnv::TestB, GlobalMasterEnv::TestC, GlobalMasterEnv::TestD,
      GlobalMasterEnv::TestE, GlobalMasterEnv::TestF, GlobalMasterEnv::TestG, GlobalMasterEnv::TestH,
      GlobalMasterEnv::TestI, GlobalMasterEnv::TestJ, GlobalMasterEnv::TestK, GlobalMasterEnv::TestL,
      GlobalMasterEnv::TestM, GlobalMasterEnv::TestN, GlobalMasterEnv::TestO};
  for (std::size_t i = 0; i < tests.size(); ++i) {
    EXPECT_EQ(tests[i], "test" + std::string(1, static_cast<char>('A' + i)));
  }
}

TEST(GlobalMasterEnv, AllListsEveryEnvironmentOnceAndNotTheKey) {
  const auto all = GlobalMasterEnv::All();
  const std::set<std::string_view> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size());
  EXPECT_EQ(all.size(), 19u);  // dev, stg, prd, the fifteen test environments and Ctrl
  for (std::string_view env : {GlobalMasterEnv::Dev, GlobalMasterEnv::Stg, GlobalMasterEnv::Prd,
                               GlobalMasterEnv::TestA, GlobalMasterEnv::TestO, GlobalMasterEnv::Ctrl}) {
    EXPECT_TRUE(unique.count(env)) << env;
  }
  EXPECT_FALSE(unique.count(GlobalMasterEnv::Key));
}

// Resources are found by joining a folder, "/" and a record's name, so a folder must not end in a slash,
// and two kinds of resource sharing one folder would load one another's templates.
TEST(ResourcesData, FoldersAreDistinctAndJoinable) {
  const std::vector<std::string_view> folders = {ResourcesData::PopupPath,
                                                 ResourcesData::SkinPath,
                                                 ResourcesData::BgPath,
                                                 ResourcesData::Debug,
                                                 ResourcesData::InGame,
                                                 ResourcesData::Block,
                                                 ResourcesData::FieldPath,
                                                 ResourcesData::FoodPath,
                                                 ResourcesData::SE,
                                                 ResourcesData::EffectPath,
                                                 ResourcesData::RewardItemPath,
                                                 ResourcesData::TrolleyPath,
                                                 ResourcesData::UIPath,
                                                 ResourcesData::MaterialPath,
                                                 ResourcesData::SkinThumbPath,
                                                 ResourcesData::UISpritePath,
                                                 ResourcesData::RewardItemThumbPath,
                                                 ResourcesData::BGM};
  const std::set<std::string_view> unique(folders.begin(), folders.end());
  EXPECT_EQ(unique.size(), folders.size());
  for (std::string_view f : folders) {
    EXPECT_FALSE(f.empty());
    EXPECT_NE(f.back(), '/') << f;
    EXPECT_NE(f.front(), '/') << f;
  }
}

}  // namespace
}  // namespace af
