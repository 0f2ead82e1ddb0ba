// Render textures drawn for real, offscreen, and read back: a camera with a target draws only into
// it (the screen is drawn through the other camera), the picture holds what that camera sees over a
// clear background with depth working, a raw image shows it on the canvas, and a released target
// has no picture any more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace af {
namespace {

class GlesRendererTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Width = 200;
    config.Height = 200;
    config.Hidden = true;
    if (auto error = renderer_.Init(config); !error.empty())
      GTEST_SKIP() << "no GLES renderer here: " << error;
    renderer_.SetClearColor({0.f, 0.f, 1.f, 1.f});
  }
  void TearDown() override {
    ProcessState::Reset();
    renderer_.Shutdown();
  }
  GameObject* Box(const Vector3& at, const Color& color, float size) {
    GameObject* obj = World::Get().CreateGameObject("Box");
    obj->GetTransform().SetPosition(at);
    auto material = std::make_shared<Material>(Color(1, 1, 1, 1));
    material->Lit = false;
    obj->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(Vector3(size), color)), material);
    return obj;
  }
  GlesRenderer renderer_;
};

TEST_F(GlesRendererTargets, ATargetedCameraDrawsOnlyIntoItsPictureWithDepthAndARawImageShowsIt) {
  // The screen's camera looks at nothing near; the preview camera far below looks at a red box with
  // a green one half hidden behind it.
  World::Get().CreateGameObject("Main Camera")->AddComponent<Camera>();
  Box({0.f, -1000.f, 4.f}, {1.f, 0.f, 0.f, 1.f}, 1.f);
  Box({0.6f, -1000.f, 6.f}, {0.f, 1.f, 0.f, 1.f}, 2.f);
  GameObject* previewObj = World::Get().CreateGameObject("PreviewCamera");
  previewObj->GetTransform().SetPosition({0.f, -1000.f, 0.f});
  auto* preview = previewObj->AddComponent<Camera>();
  preview->FarClip = 50.f;
  auto target = RenderTexture::Create(64, 64, 24);
  preview->TargetTexture = target;
  EXPECT_NE(Camera::Main(), preview) << "a camera with a target never draws the screen";

  renderer_.RenderFrame();
  Bitmap picture;
  ASSERT_TRUE(renderer_.ReadRenderTexture(*target, picture));
  ASSERT_EQ(picture.Width, 64);
  ASSERT_EQ(picture.Height, 64);
  const uint8_t* centre = picture.At(32, 32);
  EXPECT_GT(centre[0], 200) << "the red box in front";
  EXPECT_LT(centre[1], 60) << "the green box behind it is hidden where they overlap (depth)";
  EXPECT_EQ(picture.At(1, 1)[3], 0) << "the background stays clear";
  bool green = false;
  for (int x = 0; x < 64; ++x)
    if (picture.At(x, 32)[1] > 200 && picture.At(x, 32)[0] < 60) green = true;
  EXPECT_TRUE(green) << "the green box shows beside the red one";
  EXPECT_EQ(target->DrawnFrames(), 1);

  // The screen did not get the preview's boxes.
  Bitmap screen;
  ASSERT_TRUE(renderer_.ReadFrame(screen));
  EXPECT_LT(screen.At(100, 100)[0], 30);

  // A raw image over the whole screen shows the picture.
  auto* canvasObj = World::Get().CreateGameObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  auto* imageObj = World::Get().CreateGameObject("Image");
  imageObj->GetTransform().SetParent(&canvasObj->GetTransform(), false);
  imageObj->AddComponent<RectTransform>()->StretchToParent();
  auto* raw = imageObj->AddComponent<RawImage>();
  raw->Texture = target;
  renderer_.RenderFrame();
  ASSERT_TRUE(renderer_.ReadFrame(screen));
  EXPECT_GT(screen.At(100, 100)[0], 200) << "the red box, shown on the canvas";

  // Released: no picture, and the image no longer names it.
  target->Release();
  EXPECT_EQ(raw->PictureId(), 0);
  renderer_.RenderFrame();
  EXPECT_FALSE(renderer_.ReadRenderTexture(*target, picture));
}

}  // namespace
}  // namespace af
