/*
 * Builds a running scene around one leader in two stages, so that a test can adjust the data in
 * between. SetUp prepares the engine and component types; the test then edits params, formation
 * rows and upgrade rows; Start turns them into services, managers and a leader. Rows added after
 * Start do not reach the catalogue copies made there. From then on a test writes direction,
 * advances time with Frames and reads the results through the accessors, which need a completed
 * Start because the leader pointers are null before it.
 */
#pragma once
// A headless stage for the leader and its crowd: the headless stage (a clean engine on a fixed 30 fps
// step, the packaged templates, a player store, the registry's services over a small master set)
// with the physics step, the trade referee, and the leader built from its prefab and steered by a
// direction the test sets.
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
#include "ingame/food/Food.h"
#include "ingame/food/FoodComponents.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/InGameInstance.h"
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
#include "support/HeadlessStage.h"

namespace af::leader_test {

class LeaderTest : public test::HeadlessStageTest {
 protected:
  void SetUp() override {
    HeadlessStageTest::SetUp();
    // A fixed seed makes random choices repeat from run to run, so exact expectations hold.
    Random::InitState(7);
    // Component types are registered here, ahead of Start, which instantiates the prefabs that
    // carry them.
    RegisterStackComponents();
    RegisterFoodComponents();
    RegisterCharacterComponents();
    RegisterAntsComponents();
    // Ties physics to the loop's fixed-step phase, so that running frames also steps the physics
    // world.
    MainLoop::Get().AddHook(MainLoop::Phase::FixedStep, [] { Physics::Step(); });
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
    // Ids continue from the list's length, so repeated calls do not collide. Angles divide the
    // circle evenly: four places stand at 0, 90, 180 and 270 degrees. A count of zero adds
    // nothing.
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
  // The price follows from the id, so row 3 costs 30 coins. Call it before Start, like
  // AddFormation.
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
    // Rebuilt from params alone, so a parameter row put into the model by hand is lost here;
    // change the map instead. Ids run from 1 in alphabetical order of the keys.
    m.ParameterList.clear();
    int id = 1;
    for (const auto& [key, value] : params) {
      ParameterEntity row{};
      row.Id = id++;
      row.Keyword = key;
      row.Number = value;
      m.ParameterList.push_back(row);
    }
    // Fills in a block only when the test brought none. Its id 1 is the one the food tests name as
    // BlockId.
    if (m.BlockList.empty()) {
      BlockEntity block{};
      block.Id = 1;
      block.Color = std::string("#FFB300");
      m.BlockList.push_back(block);
    }
    test::AddCatalogueOnlyDataManager();
    // The crowd reads its rows through the data manager's catalogue, as the game does.
    GD::M().AntFormationList = m.AntFormationList;
    GD::M().UpgradeAntNumberList = m.UpgradeAntNumberList;
    GD::M().BlockList = m.BlockList;
    GameObject::Create("ZnGameManager")->AddComponent<ZnGameManager>();
    test::FillServices(m);
    GameObject::Create("TradeManager")->AddComponent<TradeManager>();
    InGameInstance::Initialize(nullptr);
    // Runs when the services already exist but the leader does not, so levels set here are in
    // place when the leader first reads them.
    if (beforeLeader) beforeLeader();

    leaderObject_ = Resources::Instantiate("Prefabs/InGame/Leader", nullptr);
    ASSERT_NE(leaderObject_, nullptr);
    leader_ = leaderObject_->GetComponent<CharacterPresenter>();
    ASSERT_NE(leader_, nullptr);
    // The source reads the direction member at each call, so a test steers by plain assignment. It
    // is set before Init so that the leader has its input from the first frame.
    leader_->SetDirectionSource([this] { return direction; });
    leader_->Init();
    Frames(1);
  }

  CharacterModel& LeaderModel() { return *leader_->Model; }
  Transform& LeaderTransform() { return leaderObject_->GetTransform(); }
  MinionAnts& Crowd() { return *leader_->_minionAnts.Get(); }
  // Skips empty entries and ants that are hidden themselves or through a parent, so the result can
  // be shorter than the crowd's list.
  std::vector<MinionAnt*> ActiveAnts() {
    std::vector<MinionAnt*> ants;
    for (const auto& a : Crowd().AntList())
      if (a && a->GetGameObject().ActiveInHierarchy()) ants.push_back(a.Get());
    return ants;
  }

  // x steers along world x and y along world z, so {0, 1} runs towards +z. Zero means the joystick
  // is released.
  Vector2 direction{0.f, 0.f};
  GameObject* leaderObject_ = nullptr;
  CharacterPresenter* leader_ = nullptr;
};

}  // namespace af::leader_test
