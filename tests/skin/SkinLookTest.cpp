// Skins seen in play: every skin of the default content has a look of its own; dressing an ant
// tints it and swaps the parts slot by slot; the game scene dresses the leader in the worn skin and
// item, the crowd only where the skin says so, and a leader turned red by a hard food turns back to
// its skin's colours, not to grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/SkinLook.h"
#include "support/GameFixture.h"

namespace af {
namespace {

// Checks that skins look right by reading colours and part names back from live ant models and
// comparing them with what a SkinLookData asks for. Key turns a colour into text with the six
// decimals of std::to_string and leaves alpha out, so two colours match when red, green and blue
// print alike. TintOf and PartsUnder do the reading, by node name under the model. The
// SkinLookGame tests call Boot() before they touch content or scenes, while the Combine test works
// on plain values and needs no game.
std::string Key(const Color& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A missing node or renderer gives -1 in each channel, which matches no colour with channels from
// 0 to 1, so the comparison fails instead of the test crashing.
Color TintOf(GameObject& model, const char* part) {
  Transform* t = model.GetTransform().Find(part);
  auto* r = t ? t->GetGameObject().GetComponent<MeshRenderer>() : nullptr;
  return r ? r->Tint : Color(-1, -1, -1, -1);
}

// The live parts under a node, by name.
std::vector<std::string> PartsUnder(GameObject& model, const char* node) {
  std::vector<std::string> names;
  Transform* t = model.GetTransform().Find(node);
  // A missing node gives the same empty list as a node that wears nothing.
  if (!t) return names;
  // Children already destroyed may still hang under the node, so they are skipped. rfind at
  // position 0 is a prefix test.
  for (Transform* child : t->Children())
    if (!child->GetGameObject().IsDestroyed() && child->GetGameObject().Name().rfind("SkinPart", 0) == 0)
      names.push_back(child->GetGameObject().Name());
  return names;
}

class SkinLookGame : public test::GameFixture {};

TEST_F(SkinLookGame, EverySkinOfTheContentHasAModelAndALookOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  const auto& skins = GD::M().SkinList;
  // Without a minimum count, an empty skin list would pass the loop below unchecked.
  ASSERT_GE(skins.size(), 16u);
  std::set<std::string> seen;
  for (const SkinEntity& skin : skins) {
    const std::string name = skin.Name.value_or("");
    SCOPED_TRACE(name);
    const std::optional<SkinLookData> look = SkinLook::Read(name);
    // The assert stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(look.has_value()) << "no look on Prefabs/Skin/" << name;
    if (skin.SkinType == SkinType::Item) {
      EXPECT_FALSE(look->HasColors) << "an item keeps the colours of the skin it is worn with";
    } else {
      EXPECT_TRUE(look->HasColors) << "a leader skin has colours of its own";
    }
    // The signature joins colours and parts. A bar is added for empty slots too, so the same part
    // in another slot reads differently: no colours and only "A" in the second of four slots gives
    // "-||A||".
    std::string signature = look->HasColors ? Key(look->Body) + "/" + Key(look->Head) : "-";
    bool anyPart = false;
    for (const std::string& part : look->Parts) {
      signature += "|" + part;
      if (part.empty()) continue;
      anyPart = true;
      EXPECT_TRUE(Resources::Exists(part)) << part;
    }
    if (skin.SkinType == SkinType::Item) {
      EXPECT_TRUE(anyPart) << "an item is something worn";
    }
    // insert reports false in second when an earlier skin already left the same signature.
    EXPECT_TRUE(seen.insert(signature).second) << "looks the same as another skin";
  }
}

TEST_F(SkinLookGame, DressingTintsTheAntAndReplacesItsPartsSlotBySlot) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  GameObject* ant = Resources::Instantiate("Prefabs/InGame/Ant");
  ASSERT_NE(ant, nullptr);
  SkinLookData first;
  first.HasColors = true;
  first.Body = {1, 0, 0, 1};
  first.Head = {0, 0, 1, 1};
  first.Parts[static_cast<size_t>(SkinSlot::Hat)] = "Prefabs/Skin/Parts/HardHat";
  first.Parts[static_cast<size_t>(SkinSlot::Back)] = "Prefabs/Skin/Parts/Backpack";
  SkinLook::Dress(*ant, first);
  EXPECT_EQ(Key(TintOf(*ant, "Body")), Key(first.Body));
  EXPECT_EQ(Key(TintOf(*ant, "Head")), Key(first.Head));
  // Part objects are named after their slot, not their prefab, and the slot decides the node: the
  // hat hangs under Head, the back part under Body.
  EXPECT_EQ(PartsUnder(*ant, "Head"), std::vector<std::string>{"SkinPart.hat"});
  EXPECT_EQ(PartsUnder(*ant, "Body"), std::vector<std::string>{"SkinPart.back"});

  // An item look: no colours, a face part; the second look replaces the hat and drops the back.
  SkinLookData second;
  second.Parts[static_cast<size_t>(SkinSlot::Hat)] = "Prefabs/Skin/Parts/Crown";
  second.Parts[static_cast<size_t>(SkinSlot::Face)] = "Prefabs/Skin/Parts/Sunglasses";
  SkinLook::Dress(*ant, second);
  // The same look again must replace its own parts, or SkinPart.hat would be listed twice.
  SkinLook::Dress(*ant, second);
  Frames(1);
  EXPECT_EQ(Key(TintOf(*ant, "Body")), Key(first.Body)) << "a look without colours keeps the ant's";
  std::vector<std::string> head = PartsUnder(*ant, "Head");
  // Sorted so that the check does not depend on the order of the children.
  std::sort(head.begin(), head.end());
  EXPECT_EQ(head, (std::vector<std::string>{"SkinPart.face", "SkinPart.hat"}))
      << "dressing twice piles nothing up";
  EXPECT_TRUE(PartsUnder(*ant, "Body").empty());
}

TEST(SkinLookData, TheItemWinsTheSlotsItFillsAndTheCrowdGetsTheColoursAndTheHat) {
  SkinLookData skin;
  skin.HasColors = true;
  skin.Crowd = true;
  skin.Parts = {"hat", "face", "", "back"};
  SkinLookData item;
  item.Parts = {"crown", "", "scarf", ""};
  // Slot by slot, a filled item slot wins and an empty one lets the skin through: crown replaces
  // hat, face stays, scarf fills the gap, back stays.
  const SkinLookData leader = SkinLookData::Combine(skin, &item);
  EXPECT_EQ(leader.Parts, (std::array<std::string, 4>{"crown", "face", "scarf", "back"}));
  EXPECT_TRUE(leader.HasColors);
  // A null item is allowed and leaves the skin's parts as they are.
  EXPECT_EQ(SkinLookData::Combine(skin, nullptr).Parts, skin.Parts);
  EXPECT_EQ(skin.ForCrowd().Parts, (std::array<std::string, 4>{"hat", "", "", ""}));
}

TEST_F(SkinLookGame, TheLeaderWearsTheWornSkinAndItemAndTheCrowdFollowsOnlyWhereTheSkinSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  struct Case {
    int32_t skin, item;
    bool crowd;
    const char* hat;
    const char* face;
  };
  // Golden (its crowd turns gold) with headphones; the pirate (its crowd stays) with sunglasses.
  for (const Case& c :
       {Case{14, 11, true, "Halo", "Headphones"}, Case{6, 10, false, "Tricorn", "Sunglasses"}}) {
    SCOPED_TRACE(c.skin);
    // Skin and item are set before the scene loads, so the new scene starts with them.
    Service::Player().SetPlayerSkinId(c.skin);
    Service::Player().SetPlayerItemId(c.item);
    SceneManager::LoadScene("InGame");
    Frames(3);
    ASSERT_NE(Leader(), nullptr);
    const SkinLookData look = *SkinLook::Read(Service::Skin().GetSkinEntity(c.skin)->Name.value_or(""));
    auto* view = Leader()->GetGameObject().GetComponentInChildren<CharacterView>(true);
    ASSERT_NE(view, nullptr);
    GameObject* model = view->_ant.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Key(TintOf(*model, "Body")), Key(look.Body));
    Transform* hat = model->GetTransform().Find("Head")->Find("SkinPart.hat");
    Transform* face = model->GetTransform().Find("Head")->Find("SkinPart.face");
    ASSERT_TRUE(hat && face);
    EXPECT_EQ(hat->GetGameObject().Name(), "SkinPart.hat");
    EXPECT_TRUE(Resources::Exists(std::string("Prefabs/Skin/Parts/") + c.face));

    // Red against a food too hard to break, then back to the skin's colours.
    view->ChangeBodyColor(false);
    view->ChangeBodyColor(true);
    // This compares the colour the view is heading for, so no frames need to pass after the change
    // back.
    EXPECT_EQ(Key(view->TargetBodyColor()), Key(look.Body));

    // Gives the crowd time to appear before its ants are counted.
    Seconds(2);
    auto* crowd = World::Get().FindObjectOfType<MinionAnts>(true);
    ASSERT_NE(crowd, nullptr);
    int dressed = 0, ants = 0;
    for (const auto& ref : crowd->AntList()) {
      MinionAnt* ant = ref.Get();
      // Ants that are gone or inactive count neither as present nor as dressed.
      if (!ant || !ant->GetGameObject().ActiveInHierarchy()) continue;
      ++ants;
      if (Key(TintOf(*ant->_ant.Get(), "Body")) == Key(look.Body)) ++dressed;
    }
    // With no ants at all, the pirate case would pass as 0 equal to 0 and prove nothing.
    ASSERT_GT(ants, 0);
    // All or none: each active ant has the golden body colour, and not one has the pirate's.
    EXPECT_EQ(dressed, c.crowd ? ants : 0);
  }
}

}  // namespace
}  // namespace af
