// Renders a lineup of the game's prefabs offscreen from the game's 3/4 top-down camera at the
// phone's portrait size, writes it as a PNG (prefab_lineup.png in the test's temporary directory,
// or $AF_PREFAB_LINEUP_PNG) for a person to look at, and checks that the models cover the frame
// with more than the ground colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "app/ProcessState.h"
#include "platform/assets/AssetComponents.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderer.h"

namespace af {
namespace {

TEST(GlesRendererPrefabLineup, DrawsFoodsAntsAndPropsReadably) {
  ProcessState::Reset();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GlesRenderer renderer;
  RendererConfig config;
  config.Width = 540;
  config.Height = 960;
  config.Hidden = true;
  const std::string error = renderer.Init(config);
  if (!error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
  Resources::SetRoot(std::filesystem::path(ANTFEAST_SOURCE_DIR) / "assets");
  RegisterAssetComponents();
  Log::SetSink([](Log::Level, std::string_view) {});  // the game's own components are not registered here

  renderer.SetClearColor(Color(0.55f, 0.8f, 0.93f, 1.f));
  Resources::Instantiate("Prefabs/Bg/Meadow");
  Resources::Instantiate("Prefabs/Field/Garden");
  Resources::Instantiate("Prefabs/InGame/Nest");
  const char* foods[] = {"Cookie", "Donut", "Apple", "Strawberry", "Cheese",
                         "Bread",  "Cake",  "Pizza", "Burger",     "Watermelon"};
  for (int i = 0; i < 10; ++i) {
    GameObject* food = Resources::Instantiate(std::string("Prefabs/Food/") + foods[i]);
    ASSERT_NE(food, nullptr) << foods[i];
    food->GetTransform().SetPosition(Vector3(-6.f + 6.f * (i % 3), 0.f, 14.f - 6.f * (i / 3)));
    food->GetTransform().SetEulerAngles(Vector3(0.f, 20.f * i, 0.f));
  }
  GameObject* leader = Resources::Instantiate("Prefabs/InGame/Leader");
  leader->GetTransform().SetPosition(Vector3(0.f, 0.f, -5.f));
  GameObject* truck = Resources::Instantiate("Prefabs/InGame/Truck");
  truck->GetTransform().SetPosition(Vector3(0.f, 0.f, -7.5f));
  for (int i = 0; i < 8; ++i) {
    GameObject* ant = Resources::Instantiate("Prefabs/InGame/MinionAnt");
    const float a = 6.2831853f * i / 8.f;
    ant->GetTransform().SetPosition(Vector3(1.4f * std::sin(a), 0.f, -5.f + 1.4f * std::cos(a)));
    ant->GetTransform().SetLocalScale(Vector3(0.6f));
  }
  const char* blockColors[] = {"#B5793A", "#F06292", "#FDD835", "#FF5A6E"};
  for (int i = 0; i < 12; ++i) {
    GameObject* block = Resources::Instantiate("Prefabs/Block/Block");
    block->GetTransform().SetPosition(Vector3(3.f + 0.5f * (i % 4), 0.175f, -4.f - 0.5f * (i / 4)));
    block->GetTransform().SetLocalScale(Vector3(0.5f));
    (void)blockColors;
  }
  const char* items[] = {"InfinityPower", "InfinityCapacity", "Magnet", "Minions"};
  for (int i = 0; i < 4; ++i)
    Resources::Instantiate(std::string("Prefabs/RewardItem/") + items[i])
        ->GetTransform()
        .SetPosition(Vector3(-5.5f + 1.3f * i, 0.f, -3.f));
  Resources::Instantiate("Prefabs/Trolley/Trolley01");

  // The game's camera: above and behind the leader, looking down at about 50 degrees.
  GameObject* cam = World::Get().CreateGameObject("Camera");
  cam->GetTransform().SetPosition(Vector3(0.f, 22.f, -19.f));
  cam->GetTransform().LookAt(Vector3(0.f, 0.f, 2.f));
  cam->AddComponent<Camera>()->FieldOfView = 60.f;
  Lighting lighting;
  lighting.Direction = Vector3(0.35f, -1.f, 0.45f);
  renderer.SetLighting(lighting);

  renderer.RenderFrame();
  Bitmap image;
  ASSERT_TRUE(renderer.ReadFrame(image));
  const char* env = std::getenv("AF_PREFAB_LINEUP_PNG");
  const std::string path = env ? env : ::testing::TempDir() + "prefab_lineup.png";
  EXPECT_EQ(WritePng(image, path), "");
  std::cout << "prefab lineup written to " << path << " (" << renderer.LastFrameStats().DrawCalls
            << " draws, " << renderer.LastFrameStats().Instances << " instances)\n";

  // A frame of models, not of ground: many distinct colours across the middle of the picture.
  std::set<uint32_t> colours;
  for (int y = image.Height / 4; y < image.Height * 3 / 4; y += 4)
    for (int x = 0; x < image.Width; x += 4) {
      const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  EXPECT_GT(colours.size(), 60u);

  Log::SetSink({});
  ProcessState::Reset();
  Resources::UseDefaultRoot();
  renderer.Shutdown();
}

}  // namespace
}  // namespace af
