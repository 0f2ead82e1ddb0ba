// Every prefab the game builds by name from the master content must exist and instantiate
// cleanly, with the structure the game code looks for: foods with a fragment group of tagged,
// collidable pieces and a placeholder, blocks tagged "Block", reward items tagged "RewardItem".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "platform/assets/AssetComponents.h"
#include "platform/assets/MaterialLibrary.h"
#include "platform/assets/Resources.h"
#include "platform/codec/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace af {
namespace {

namespace fs = std::filesystem;

// The "name" column of a master source table, for every row.
std::vector<std::string> NamesOf(const fs::path& table) {
  // A file that cannot be opened leaves the text empty, and the parser rejects empty text, so a
  // missing table shows up as a failed expectation that names its path.
  std::ifstream in(table);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = JsonValue::Parse(text.str());
  EXPECT_TRUE(parsed.Ok()) << table << ": " << parsed.Error();
  std::vector<std::string> names;
  // ASSERT macros need a void function, so the failure is recorded above and the early return is
  // written out here.
  if (!parsed.Ok()) return names;
  const JsonValue* columns = parsed.Value().Find("columns");
  const JsonValue* rows = parsed.Value().Find("rows");
  if (!columns || !rows) return names;
  // Cells match columns by position: with columns ["id", "name"] the index becomes 1, and a row
  // [7, "Cookie"] gives "Cookie". The starting value, one past the end, means that no column
  // matched, and if two columns match the later one wins.
  size_t index = columns->items.size();
  for (size_t i = 0; i < columns->items.size(); ++i)
    if (columns->items[i].text == "name") index = i;
  EXPECT_LT(index, columns->items.size()) << table << " has no name column";
  // A row too short to reach the name column is left out.
  for (const JsonValue& row : rows->items)
    if (index < row.items.size()) names.push_back(row.items[index].text);
  return names;
}

class PrefabContentTest : public ::testing::Test {
 protected:
  // The root comes from a compile-time source directory, so the tests read the project's real
  // assets whatever the working directory is.
  void SetUp() override {
    ProcessState::Reset();
    Resources::SetRoot(fs::path(ANTFEAST_SOURCE_DIR) / "assets");
    RegisterAssetComponents();
    // Game components named in the files are registered by the game; here they are only reported.
    Log::SetSink([this](Log::Level level, std::string_view line) {
      // Only lines at Error level are kept, so a prefab may log at other levels and still count as
      // clean.
      if (level == Log::Level::Error) errors_ += std::string(line) + "\n";
    });
  }
  void TearDown() override {
    // The sink captures this fixture, and GoogleTest destroys the fixture after each test, so the
    // sink has to be replaced before then.
    Log::SetSink({});
    ProcessState::Reset();
    Resources::UseDefaultRoot();
  }

  // Every path the game builds by name, from every content environment.
  std::set<std::string> ReferencedPaths() {
    // A set, because the same name can appear in the tables of several environments and one build
    // per path is enough.
    std::set<std::string> paths = {
        "Prefabs/Block/Block",           "Prefabs/Effect/CrushEffect", "Prefabs/Effect/CoinEffect",
        "Prefabs/Effect/MoneyCoinBlast", "Prefabs/InGame/MinionAnt",   "Prefabs/InGame/Arrow",
        "Prefabs/InGame/Leader",         "Prefabs/InGame/Truck",       "Prefabs/InGame/Nest"};
    const std::pair<const char*, const char*> tables[] = {{"food", "Prefabs/Food/"},
                                                          {"field", "Prefabs/Field/"},
                                                          {"bg", "Prefabs/Bg/"},
                                                          {"trolley", "Prefabs/Trolley/"},
                                                          {"reward_item", "Prefabs/RewardItem/"}};
    // Each directory here is one content environment. An environment need not have every table, so
    // absent files are skipped, and a "Cookie" row in food.json becomes "Prefabs/Food/Cookie".
    for (const auto& env : fs::directory_iterator(fs::path(ANTFEAST_SOURCE_DIR) / "content" / "master")) {
      if (!env.is_directory()) continue;
      for (const auto& [table, folder] : tables) {
        const fs::path file = env.path() / (std::string(table) + ".json");
        if (!fs::exists(file)) continue;
        for (const std::string& name : NamesOf(file)) paths.insert(folder + name);
      }
    }
    return paths;
  }

  std::string errors_;
};

TEST_F(PrefabContentTest, EveryReferencedPrefabExistsAndInstantiatesWithoutErrors) {
  const auto paths = ReferencedPaths();
  // Keeps the loop from passing on almost nothing. Nine paths are fixed above, so at least twelve
  // more must come from the tables.
  ASSERT_GT(paths.size(), 20u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Cleared for each path so that one prefab's errors are not blamed on the next.
    errors_.clear();
    EXPECT_TRUE(Resources::Exists(path));
    GameObject* object = Resources::Instantiate(path);
    // The object is dereferenced below, so a null ends the whole test here and the paths after it
    // are not tried.
    ASSERT_NE(object, nullptr) << errors_;
    EXPECT_TRUE(errors_.empty()) << errors_;
    for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true)) {
      ASSERT_NE(r->MeshPtr, nullptr) << r->GetGameObject().Name();
      EXPECT_GT(r->MeshPtr->IndexCount(), 0) << r->GetGameObject().Name();
    }
  }
  EXPECT_TRUE(MaterialLibrary::Exists("Materials/InGame/Block"));
}

TEST_F(PrefabContentTest, FoodsHaveAFragmentGroupAndAPlaceholder) {
  for (const std::string& name : NamesOf(fs::path(ANTFEAST_SOURCE_DIR) / "content/master/prd/food.json")) {
    SCOPED_TRACE(name);
    GameObject* food = Resources::Instantiate("Prefabs/Food/" + name);
    ASSERT_NE(food, nullptr);
    // The first two children are taken by position, so their order in the file is part of the
    // contract: the fragment group first, then the placeholder. The size is asserted before either
    // is indexed.
    const auto& children = food->GetTransform().Children();
    ASSERT_GE(children.size(), 2u);
    GameObject& group = children[0]->GetGameObject();
    GameObject& fake = children[1]->GetGameObject();
    EXPECT_TRUE(fake.CompareTag("FoodFake"));
    int fragments = 0;
    for (Transform* piece : group.GetTransform().Children()) {
      GameObject& p = piece->GetGameObject();
      EXPECT_TRUE(p.CompareTag("FoodFragment")) << p.Name();
      // This looks at the ancestors as well, so an inactive group fails for every piece in it.
      EXPECT_TRUE(p.ActiveInHierarchy()) << p.Name();
      auto* collider = p.GetComponent<MeshCollider>();
      ASSERT_NE(collider, nullptr) << p.Name();
      EXPECT_NE(collider->SharedMesh, nullptr) << p.Name();
      EXPECT_TRUE(collider->IsTrigger);
      ++fragments;
    }
    EXPECT_GE(fragments, 4);
    // Sizes of 2 to 5 units before the stage's own scale.
    Vector3 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* r : food->GetComponentsInChildren<MeshRenderer>())
      for (const Vector3& v : r->MeshPtr->Positions) {
        // Vertices are measured in world space, so scales and offsets set on the root and on the
        // pieces count. The box starts inverted, which lets the first vertex set both corners.
        const Vector3 w = r->GetTransform().TransformPoint(v);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    // The size is the wider side of the footprint; height does not count. A food spanning 3 in x
    // and 2 in z measures 3, and one without renderers comes out hugely negative and fails the
    // minimum.
    const float size = std::max(hi.x - lo.x, hi.z - lo.z);
    EXPECT_GE(size, 2.f);
    EXPECT_LE(size, 5.2f);
    EXPECT_NEAR(lo.y, 0.f, 0.05f) << "a food stands on the ground";
  }
}

TEST_F(PrefabContentTest, PickupsAndBlocksCarryTheTagsTheGameLooksFor) {
  GameObject* block = Resources::Instantiate("Prefabs/Block/Block");
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->CompareTag("Block"));
  EXPECT_NE(block->GetComponentInChildren<MeshRenderer>(), nullptr);
  for (const std::string& name :
       NamesOf(fs::path(ANTFEAST_SOURCE_DIR) / "content/master/prd/reward_item.json")) {
    GameObject* item = Resources::Instantiate("Prefabs/RewardItem/" + name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->CompareTag("RewardItem")) << name;
    // The collider must sit on the item's root, since this lookup does not go into the children.
    auto* box = item->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << name;
    EXPECT_FALSE(box->Enabled()) << name << ": the pickup box starts disabled";
  }
  // The leader's ants are tinted through their Body and Head renderers.
  GameObject* ant = Resources::Instantiate("Prefabs/InGame/MinionAnt");
  ASSERT_NE(ant, nullptr);
  int tintable = 0;
  for (MeshRenderer* r : ant->GetComponentsInChildren<MeshRenderer>())
    if (r->GetGameObject().Name() == "Body" || r->GetGameObject().Name() == "Head") ++tintable;
  // The names are compared exactly, so a renamed part gives 1 and a duplicate gives 3; both fail.
  EXPECT_EQ(tintable, 2);
}

}  // namespace
}  // namespace af
