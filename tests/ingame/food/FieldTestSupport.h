#pragma once
// A headless field for the food, stack and exchange tests: the headless stage (a clean engine on a
// fixed 30 fps step, the packaged templates, a player store in a temporary directory, the registry's
// services) with a seeded generator, the parameters and rows the field reads, the game's analytics,
// the haptics manager and the scene's trade manager. Foods are built in code from a few fragment
// pieces, so a test shows the shape it needs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Components.h"
#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/ExchangeComponents.h"
#include "ingame/food/Food.h"
#include "ingame/food/FoodComponents.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/StackComponents.h"
#include "ingame/stack/TradeManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/AppPaths.h"
#include "services/ServiceTestSupport.h"
#include "services/ShopService.h"
#include "services/StageService.h"
#include "support/HeadlessStage.h"

namespace af::field_test {

// The parameters the field reads, at the values of the first content set.
inline std::map<std::string, float> DefaultParams() {
  return {{"default_block_size", 0.5f},
          {"start_trade_block_time", 0.6f},
          {"block_change_scale_time", 0.25f},
          {"block_move_to_plane_time", 0.45f},
          {"reset_speed_time", 0.25f},
          {"trade_duration", 0.3f},
          {"trade_jump_power", 1.5f},
          {"exchange_block_one_frame", 5.f},
          {"exchange_block_effect_count", 5.f},
          {"interval_exchange_effect", 0.3f},
          {"reward_exchange_coin_rate", 1.5f},
          {"reward_exchange_show_time", 0.5f},
          {"nest_visual_type", 0.f},
          {"default_player_move_speed", 5.f}};
}

class FieldTest : public test::HeadlessStageTest {
 protected:
  void SetUp() override {
    HeadlessStageTest::SetUp();
    Random::InitState(20240611);
    RegisterFoodComponents();
    RegisterStackComponents();
    RegisterExchangeComponents();
  }

  // Makes the managers and the services with these parameters, then runs the first frame.
  void Start(const std::map<std::string, float>& params = DefaultParams()) {
    auto& m = Model();
    m.ParameterList.clear();
    int id = 1;
    for (const auto& [key, value] : params) {
      ParameterEntity row{};
      row.Id = id++;
      row.Keyword = key;
      row.Number = value;
      m.ParameterList.push_back(row);
    }
    test::AddCatalogueOnlyDataManager();
    auto& catalogue = GD::M();
    PlayerEntity player{};
    player.EnableVibe = true;
    catalogue.PlayerEntity.SetValue(player);
    catalogue.BlockList = {BlockRow(1, "#E53935"), BlockRow(2, "#43A047")};
    UpgradeAntNumberEntity row1{};
    row1.Id = 1;
    row1.Coin = 50;
    catalogue.UpgradeAntNumberList = {row1};

    vibe_ = GameObject::Create("ZnVibrateManager")->AddComponent<ZnVibrateManager>();
    GameObject::Create("ZnGameManager")->AddComponent<ZnGameManager>();
    // The player and the parameters are the store's; the stage and the shop read the field's rows
    // in the data manager's catalogue, where the exchange reads the ant-number row as well.
    test::FillServices(m);
    Service::Slots().Stage = std::make_shared<StageService>(catalogue);
    Service::Slots().Shop = test::MakeShopService(catalogue);
    // The first exchange is recorded in the player's row by its analytics event, as in the game.
    UseGameAnalytics(m);
    GameObject::Create("TradeManager")->AddComponent<TradeManager>();
    Frames(1);
  }

  static BlockEntity BlockRow(int32_t id, const char* color) {
    BlockEntity b{};
    b.Id = id;
    b.Color = color;
    return b;
  }

  static StageContentEntity Content(int32_t blockCount, float coinRate = 1.f) {
    StageContentEntity c{};
    c.Id = 1;
    c.BlockId = 1;
    c.BlockCount = blockCount;
    c.CoinRate = coinRate;
    c.EffectRate = 0.f;
    c.AntPower1 = 10;
    c.AntBreakSpeed1 = 0.5f;
    c.AntPower2 = 20;
    c.AntBreakSpeed2 = 0.7f;
    c.AntPower3 = 30;
    c.AntBreakSpeed3 = 0.9f;
    return c;
  }

  // A food of `fragments` pieces in a row along x, each a small box with a trigger mesh collider;
  // `fragments` 0 makes a template whose group holds no piece.
  static Food* MakeFood(int fragments, Vector3 at = {0, 0, 5}) {
    auto* root = GameObject::Create("TestFood");
    root->GetTransform().SetPosition(at);
    auto* group = GameObject::Create("Fragments", &root->GetTransform());
    for (int i = 0; i < fragments; ++i) {
      auto* piece = GameObject::Create("Fragment" + std::to_string(i + 1), &group->GetTransform());
      piece->SetTag("FoodFragment");
      piece->GetTransform().SetLocalPosition({static_cast<float>(i), 0.25f, 0.f});
      piece->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box({0.8f, 0.5f, 0.8f})), nullptr);
      piece->AddComponent<MeshCollider>()->IsTrigger = true;
    }
    auto* fake = GameObject::Create("FoodFake", &root->GetTransform());
    fake->SetTag("FoodFake");
    fake->SetActive(false);
    return root->AddComponent<Food>();
  }

  static std::vector<GameObject*> Fragments(Food& food) {
    std::vector<GameObject*> out;
    for (Transform* t : food.FoodFragment()->GetTransform().Children()) out.push_back(&t->GetGameObject());
    return out;
  }

  // Counts the "Block" messages from now on.
  void CountBlockMessages() {
    blockMessages_ = MessageBroker::Default().Receive("Block", [this] { ++blockMessageCount_; });
  }
  int BlockMessages() const { return blockMessageCount_; }

  // Enough frames for any spawn flight, pick-up delay or trade flight to end.
  void Settle() { Frames(45); }

  std::vector<Block*> ActiveBlocks() const {
    std::vector<Block*> out;
    for (Block* b : World::Get().FindObjectsOfType<Block>()) out.push_back(b);
    return out;
  }

  std::vector<VibrateType> Pulses() {
    auto* desktop = vibe_ ? dynamic_cast<DesktopVibrator*>(vibe_->Vibrator()) : nullptr;
    return desktop ? desktop->Pulses() : std::vector<VibrateType>{};
  }

  ZnVibrateManager* vibe_ = nullptr;

 private:
  Disposable blockMessages_;
  int blockMessageCount_ = 0;
};

}  // namespace af::field_test
