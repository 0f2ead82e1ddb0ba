#pragma once
// A headless stage for the leader and its crowd: a clean engine on a fixed 30 fps step with the
// physics step, the packaged templates, a player store, the services the leader reads (player,
// parameters, A/B switches, shop, stage) over a small master set, the trade referee, and the leader
// built from its prefab and steered by a direction the test sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Components.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "ingame/ants/AntsComponents.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterComponents.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/construction/ResourcePool.h"
#include "ingame/food/Food.h"
#include "ingame/food/FoodComponents.h"
#include "ingame/session/InGameInstance.h"
#include "ingame/stack/StackComponents.h"
#include "ingame/stack/TradeManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/storage/AppPaths.h"
#include "services/ServiceTestSupport.h"
#include "support/HeadlessEngine.h"
#include "services/PlayerService.h"
#include "services/ParameterService.h"

namespace af::leader_test {

// The data manager only carries the catalogue; nothing is stored through it.
class CatalogueOnly : public IDataBackend {
 public:
  Routine CopyDataFile() override { co_return; }
  void InitPlayerDAO(ZnDataManagerModel&) override {}
  Routine LoadMasterData(ZnDataManagerModel&, std::function<void()>) override { co_return; }
  void CachePlayerData(ZnDataManagerModel&) override {}
  void CacheMasterData(ZnDataManagerModel&) override {}
};

class LeaderTest : public service_test::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    test::ResetHeadlessEngine();
    Random::InitState(7);
    RegisterAllComponents();
    RegisterStackComponents();
    RegisterFoodComponents();
    RegisterCharacterComponents();
    RegisterAntsComponents();
    Resources::SetRoot(std::filesystem::path(ANTFEAST_SOURCE_DIR) / "assets");
    ResourcePool::Instance().ClearObjectPool();
    ResourcePool::Instance().ClearLoadedMaterial();
    ResourcePool::Instance().ClearLoadedTemplate();
    InGameInstance::Reset();
    CharacterHooks::Reset();
    Food::BreakableFragmentWhenZeroSpeedHook = nullptr;
    MainLoop::Get().AddHook(MainLoop::Phase::FixedStep, [] { Physics::Step(); });
  }
  void TearDown() override {
    MainLoop::Get().ClearHooks();
    World::Get().Reset();
    TimerManager::Default().Reset();
    MessageBroker::Default().Reset();
    InGameInstance::Reset();
    CharacterHooks::Reset();
    Food::BreakableFragmentWhenZeroSpeedHook = nullptr;
    ResourcePool::Instance().ClearObjectPool();
    ResourcePool::Instance().ClearLoadedTemplate();
    Resources::SetRoot(AppPaths::AssetsDir());
  }

  // The parameters the leader and the crowd read; a test changes them before Start.
  std::map<std::string, float> params{{"default_player_move_speed", 5.f},
                                      {"default_player_size", 1.f},
                                      {"tutorial_player_capacity_count", 10.f},
                                      {"default_player_capacity_count", 20.f},
                                      {"default_player_upgrade_ant_number_collider_scale", 1.f},
                                      {"default_player_upgrade_ant_scale", 1.f},
                                      {"default_player_upgrade_ant_animation_speed", 1.f},
                                      {"default_player_upgrade_ant_number_power", 4.f},
                                      {"default_player_upgrade_ant_scale_power", 2.f},
                                      {"default_player_upgrade_ant_animation_power", 2.f},
                                      {"default_player_upgrade_player_speed_power", 2.f},
                                      {"default_truck_collider_radius", 1.f},
                                      {"magnet_truck_collider_radius", 5.f},
                                      {"truck_ant_size", 0.6f},
                                      {"reset_speed_time", 0.25f},
                                      {"trade_duration", 0.3f},
                                      {"trade_jump_power", 1.5f},
                                      {"default_block_size", 0.5f},
                                      {"start_trade_block_time", 0.6f},
                                      {"block_change_scale_time", 0.25f},
                                      {"block_move_to_plane_time", 0.45f}};

  // `count` formation places of ant-number level `level` on one ring.
  void AddFormation(int level, int count, float radius) {
    auto& list = Model().AntFormationList;
    for (int i = 0; i < count; ++i) {
      AntFormationEntity row{};
      row.Id = static_cast<int32_t>(list.size()) + 1;
      row.UpgradeAntNumberId = level;
      row.Radius = radius;
      row.Angle = 360.f * static_cast<float>(i) / static_cast<float>(count);
      list.push_back(row);
    }
  }
  void AddAntNumberRow(int id, float colliderScale, float power) {
    UpgradeAntNumberEntity row{};
    row.Id = id;
    row.Coin = 10 * id;
    row.ColliderScale = colliderScale;
    row.Power = power;
    Model().UpgradeAntNumberList.push_back(row);
  }

  // Services and managers over the catalogue as it stands, then `beforeLeader` (player levels),
  // then the leader at the origin.
  void Start(const std::function<void()>& beforeLeader = nullptr) {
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
    if (m.BlockList.empty()) {
      BlockEntity block{};
      block.Id = 1;
      block.Color = std::string("#FFB300");
      m.BlockList.push_back(block);
    }
    ZnDataManager::SetBackendFactory([] { return std::make_unique<CatalogueOnly>(); });
    GameObject::Create("ZnDataManager")->AddComponent<ZnDataManager>();
    // The crowd reads its rows through the data manager's catalogue, as the game does.
    GD::M().AntFormationList = m.AntFormationList;
    GD::M().UpgradeAntNumberList = m.UpgradeAntNumberList;
    GD::M().BlockList = m.BlockList;
    auto* gm = GameObject::Create("ZnGameManager")->AddComponent<ZnGameManager>();
    gm->PlayerService = std::make_shared<PlayerService>(m);
    gm->ParameterService = std::make_shared<ParameterService>(m);
    gm->ABTestService = std::make_shared<ABTestService>(m);
    gm->ShopService = std::make_shared<ShopService>(
        m, ShopService::Links{
               [] { return Service::Player(); },
               [](std::string_view k) { return Service::Param() ? Service::Param().GetParam(k) : 0.f; }});
    gm->StageService = std::make_shared<StageService>(m);
    GameObject::Create("TradeManager")->AddComponent<TradeManager>();
    InGameInstance::Initialize(nullptr);
    if (beforeLeader) beforeLeader();

    leaderObject_ = Resources::Instantiate("Prefabs/InGame/Leader", nullptr);
    ASSERT_NE(leaderObject_, nullptr);
    leader_ = leaderObject_->GetComponent<CharacterPresenter>();
    ASSERT_NE(leader_, nullptr);
    leader_->SetDirectionSource([this] { return direction; });
    leader_->Init();
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }
  CharacterModel& LeaderModel() { return *leader_->Model; }
  Transform& LeaderTransform() { return leaderObject_->GetTransform(); }
  MinionAnts& Crowd() { return *leader_->_minionAnts.Get(); }
  std::vector<MinionAnt*> ActiveAnts() {
    std::vector<MinionAnt*> ants;
    for (const auto& a : Crowd().AntList())
      if (a && a->GetGameObject().ActiveInHierarchy()) ants.push_back(a.Get());
    return ants;
  }

  Vector2 direction{0.f, 0.f};
  GameObject* leaderObject_ = nullptr;
  CharacterPresenter* leader_ = nullptr;
};

}  // namespace af::leader_test
