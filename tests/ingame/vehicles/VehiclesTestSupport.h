#pragma once
// A headless stage for the truck and trolley tests: the leader's stage (services, physics step,
// the leader from its template with the real Truck), the exchange and vehicle components, trolleys
// built through the stage factory's hooks as the game builds them, foods made of box fragments,
// and loads put on the leader without waiting for pick-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/InstallVehicles.h"
#include "ingame/character/LeaderTestSupport.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/exchange/ExchangeComponents.h"
#include "ingame/stack/BaseStack.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/TruckStack.h"
#include "ingame/vehicles/SplineRoute.h"
#include "ingame/vehicles/Trolley.h"
#include "ingame/vehicles/Truck.h"
#include "ingame/vehicles/VehiclesComponents.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace af::vehicles_test {

class VehiclesTest : public leader_test::LeaderTest {
 protected:
  void SetUp() override {
    LeaderTest::SetUp();
    RegisterExchangeComponents();
    // After the character components, so the template's "Truck" is the real one.
    RegisterVehiclesComponents();
    Block::ResetSharedValues();
    Trolley::QaUnlockAllTrolleys = false;
    params.insert({{"default_player_upgrade_trolley_speed", 4.f},
                   {"default_player_upgrade_trolley_capacity", 20.f},
                   {"interval_trolley_exchange_effect", 0.f},
                   {"exchange_block_one_frame", 5.f},
                   {"exchange_block_effect_count", 0.f},
                   {"truck_delay_time", 0.f},
                   {"truck_complement_time", 6.f}});
  }
  void TearDown() override {
    Trolley::QaUnlockAllTrolleys = false;
    LeaderTest::TearDown();
  }

  Truck& LeaderTruck() {
    auto* truck = dynamic_cast<Truck*>(leader_->Truck.Get());
    EXPECT_NE(truck, nullptr) << "the leader's template should carry the real Truck";
    return *truck;
  }
  TruckStack& Load() { return *LeaderModel().Stack.Get(); }

  // Builds the trolley template as the stage factory does, its Init through the installed hook.
  Trolley* BuildTrolley(const std::string& name = "Trolley01") {
    if (!factory_) {
      factory_ = GameObject::Create("InGameFactory")->AddComponent<InGameFactory>();
      InstallVehicles(*factory_);
    }
    GameObject* built = Resources::Instantiate("Prefabs/Trolley/" + name, nullptr);
    EXPECT_NE(built, nullptr);
    if (!built) return nullptr;
    factory_->InitTrolleyHook(*built);
    return built->GetComponentInChildren<Trolley>(true);
  }

  // A block from the pool worth `coinRate`, ready to be traded.
  static Block* Spawn(float coinRate = 1.f, Vector3 at = {0, 0.5f, 0}) {
    ResourcePool& pool = ResourcePool::Instance();
    GameObject* obj =
        pool.CloneObjectInstance(ResourcePool::ObjectType::Block, pool.LoadTemplate("Prefabs/Block/Block"),
                                 at, Quaternion(1, 0, 0, 0), nullptr);
    Block* b = obj ? obj->GetComponent<Block>() : nullptr;
    if (b) b->Init(coinRate, nullptr);
    return b;
  }
  // Puts `count` blocks on `stack` at once, flights included.
  std::vector<Block*> Fill(BaseStack& stack, int count, float coinRate = 1.f) {
    std::vector<Block*> blocks;
    for (int i = 0; i < count; ++i) {
      Block* b = Spawn(coinRate, stack.GetTransform().Position() + Vector3(0, 2, 0));
      b->Stack()->SetTradeType(GlobalAntEnum::TradeType::None);
      TradeManager::Instance()->DoTradeBlock(*b->Stack(), stack);
      blocks.push_back(b);
    }
    Frames(15);
    return blocks;
  }

  // A food of `fragments` box pieces in a row along x, each with a trigger volume.
  static Food* MakeFood(int fragments, Vector3 at, int32_t blockCount) {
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
    StageContentEntity c{};
    c.Id = 1;
    c.BlockId = 1;
    c.BlockCount = blockCount;
    c.CoinRate = 1.f;
    c.AntPower1 = 1000;
    c.AntPower2 = 2000;
    c.AntPower3 = 3000;
    auto* food = root->AddComponent<Food>();
    food->Init(c);
    return food;
  }

  // Moves the leader (and so its contact volume) to a point on the ground.
  void PutLeader(Vector3 at) { LeaderTransform().SetPosition(at); }

  // Runs frames until `done` holds, at most `limit`; returns the frames run.
  template <class F>
  int RunUntil(F done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  InGameFactory* factory_ = nullptr;
};

}  // namespace af::vehicles_test
