// The see-through passes, blob shadows, particles and camera blends drawn for real offscreen and
// read back pixel by pixel.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"

namespace af {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class GlesRendererEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    BlobShadow::SetGroundHeight(0.f);
    Random::InitState(11);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Width = kWidth;
    config.Height = kHeight;
    config.Hidden = true;
    const std::string error = renderer_.Init(config);
    if (!error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
    renderer_.SetClearColor(Color(0.f, 0.f, 0.f, 1.f));
  }
  void TearDown() override {
    ProcessState::Reset();
    BlobShadow::SetGroundHeight(0.f);
    renderer_.Shutdown();
  }

  Camera* AddCamera(const Vector3& position, const Vector3& euler) {
    GameObject* object = World::Get().CreateGameObject("Camera");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(euler);
    return object->AddComponent<Camera>();
  }
  // Unlit, so the pixels are the colours given.
  static std::shared_ptr<Material> Flat(const Color& c, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>(c, blend);
    m->Lit = false;
    return m;
  }
  MeshRenderer* AddBox(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                       const Vector3& position) {
    GameObject* object = World::Get().CreateGameObject("Box");
    object->GetTransform().SetPosition(position);
    return object->AddComponent<MeshRenderer>(mesh, material);
  }
  Bitmap RenderAndRead() {
    while (glGetError() != GL_NO_ERROR) {
    }
    renderer_.RenderFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Bitmap image;
    EXPECT_TRUE(renderer_.ReadFrame(image));
    return image;
  }
  static void ExpectPixel(const Bitmap& image, int x, int y, int r, int g, int b, const char* what) {
    const uint8_t* p = image.At(x, y);
    EXPECT_NEAR(p[0], r, 3) << what;
    EXPECT_NEAR(p[1], g, 3) << what;
    EXPECT_NEAR(p[2], b, 3) << what;
  }
  // Mean column of the pixels brighter than the clear colour in red; -1 when there are none.
  static float RedCentreX(const Bitmap& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        if (image.At(x, y)[0] > 100) sum += x, ++n;
    return n ? static_cast<float>(sum / n) : -1.f;
  }

  GlesRenderer renderer_;
};

TEST_F(GlesRendererEffectsTest, TransparentBoxesBlendOverOpaqueOnesFarthestFirst) {
  AddCamera(Vector3(0.f), Vector3(0.f));
  auto box = std::make_shared<Mesh>(Mesh::Box(Vector3(1.f)));
  AddBox(std::make_shared<Mesh>(Mesh::Box(Vector3(8.f, 8.f, 0.5f))), Flat(Color(0, 0, 1)),
         Vector3(0.f, 0.f, 8.f));
  // Made near first: the draw order must come from depth, not from the order of creation.
  AddBox(box, Flat(Color(0, 1, 0, 0.5f), BlendMode::Transparent), Vector3(0.f, 0.f, 3.f));
  AddBox(box, Flat(Color(1, 0, 0, 0.5f), BlendMode::Transparent), Vector3(0.f, 0.f, 4.f));
  // Alpha means nothing to an opaque material: this one stays solid.
  AddBox(box, Flat(Color(1, 1, 1)), Vector3(2.f, 0.f, 4.f))->Tint = Color(1, 1, 1, 0.2f);

  const Bitmap image = RenderAndRead();
  WritePng(image, "/tmp/render3d_transparent.png");
  // Blue, then red at half over it, then green at half over that.
  ExpectPixel(image, kWidth / 2, kHeight / 2, 64, 128, 64, "green over red over blue");
  const DrawStats& stats = renderer_.LastFrameStats();
  EXPECT_EQ(stats.TransparentDraws, 2);
  EXPECT_EQ(stats.Instances, 4);
  bool solidWhite = false;
  for (int x = kWidth / 2; x < kWidth; ++x)
    if (image.At(x, kHeight / 2)[0] > 250 && image.At(x, kHeight / 2)[2] > 250) solidWhite = true;
  EXPECT_TRUE(solidWhite);
}

TEST_F(GlesRendererEffectsTest, ManyTransparentCopiesSortByGroupAndStillBlendFarFirst) {
  AddCamera(Vector3(0.f), Vector3(0.f));
  auto box = std::make_shared<Mesh>(Mesh::Box(Vector3(1.f)));
  auto green = Flat(Color(0, 1, 0, 0.5f), BlendMode::Transparent);
  auto red = Flat(Color(1, 0, 0, 0.5f), BlendMode::Transparent);
  AddBox(std::make_shared<Mesh>(Mesh::Box(Vector3(8.f, 8.f, 0.5f))), Flat(Color(0, 0, 1)),
         Vector3(0.f, 0.f, 8.f));
  AddBox(box, green, Vector3(0.f, 0.f, 3.f));
  AddBox(box, red, Vector3(0.f, 0.f, 4.f));
  // Past the one-by-one limit: a row of far copies of each pair, up in the top of the picture.
  for (int i = 0; i < MeshDrawer::kPerObjectSortLimit; ++i) {
    AddBox(box, green, Vector3(-30.f + i, 18.f, 40.f));
    AddBox(box, red, Vector3(-30.f + i, 18.f, 41.f));
  }
  const Bitmap image = RenderAndRead();
  ExpectPixel(image, kWidth / 2, kHeight / 2, 64, 128, 64, "green over red over blue");
  EXPECT_EQ(renderer_.LastFrameStats().TransparentDraws, 2);
}

TEST_F(GlesRendererEffectsTest, BlobShadowDarkensTheGroundUnderItsObjectOnly) {
  // Straight down from above onto a white ground whose top is at height 0.
  AddCamera(Vector3(0.f, 10.f, 0.f), Vector3(90.f, 0.f, 0.f));
  AddBox(std::make_shared<Mesh>(Mesh::Box(Vector3(40.f, 0.2f, 40.f))), Flat(Color(1, 1, 1)),
         Vector3(0.f, -0.1f, 0.f));
  GameObject* ant = World::Get().CreateGameObject("Ant");
  ant->GetTransform().SetPosition(Vector3(0.f, 1.f, 0.f));
  ant->AddComponent<BlobShadow>(1.f, 0.6f);
  // Many more shadows far off to the side still make one draw.
  for (int i = 0; i < 99; ++i) {
    GameObject* other = World::Get().CreateGameObject("Ant");
    other->GetTransform().SetPosition(Vector3(-3.5f + (i % 10) * 0.1f, 0.f, -2.f - (i / 10) * 0.1f));
    other->AddComponent<BlobShadow>(0.05f, 0.5f);
  }
  const Bitmap image = RenderAndRead();
  WritePng(image, "/tmp/render3d_shadow.png");
  const DrawStats& stats = renderer_.LastFrameStats();
  EXPECT_EQ(stats.Shadows, 100);
  EXPECT_EQ(stats.DrawCalls, 2);  // the ground and all the shadows
  // Under the object: the ground at 40% of white; two units beside it: untouched white.
  ExpectPixel(image, kWidth / 2, kHeight / 2, 102, 102, 102, "under the object");
  const float pixelsPerUnit = kHeight / (2.f * 10.f * std::tan(glm::radians(30.f)));
  const int beside = kWidth / 2 + static_cast<int>(2.f * pixelsPerUnit);
  ExpectPixel(image, beside, kHeight / 2, 255, 255, 255, "beside the object");
  // Round all the way: its soft rim shows at 0.8 of the radius in every direction, nothing past it.
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const float a = glm::radians(static_cast<float>(degrees));
    auto at = [&](float r) {
      return image.At(kWidth / 2 + static_cast<int>(std::lround(std::cos(a) * r * pixelsPerUnit)),
                      kHeight / 2 + static_cast<int>(std::lround(std::sin(a) * r * pixelsPerUnit)))[0];
    };
    EXPECT_LT(at(0.8f), 245) << degrees << " degrees: the rim";
    EXPECT_GT(at(1.15f), 252) << degrees << " degrees: past the rim";
  }

  // A raised ground takes the shadows with it: the disc now lies inside the ground and is hidden.
  BlobShadow::SetGroundHeight(-1.f);
  const Bitmap lowered = RenderAndRead();
  ExpectPixel(lowered, kWidth / 2, kHeight / 2, 255, 255, 255, "shadow below the ground");
}

class GlesRendererParticles : public GlesRendererEffectsTest,
                              public ::testing::WithParamInterface<ParticleShape> {};

TEST_P(GlesRendererParticles, BurstIsVisibleThenGoneAfterItsLifetime) {
  AddCamera(Vector3(0.f, 0.f, -6.f), Vector3(0.f));
  ParticleSettings s;
  s.Shape = GetParam();
  s.StartLifetime = 0.5f;
  s.StartSpeed = 0.f;
  s.StartSize = 1.5f;
  s.Bursts = {{0.f, 5}};
  s.StartColor = Color(1.f, 0.f, 0.f, 1.f);
  s.Round = false;
  GameObject* effect = World::Get().CreateGameObject("Crush");
  auto* ps = effect->AddComponent<ParticleSystem>(s);
  ps->Simulate(0.f);
  ASSERT_EQ(ps->ParticleCount(), 5);
  const Bitmap shown = RenderAndRead();
  WritePng(shown, std::string("/tmp/render3d_particles_") +
                      (GetParam() == ParticleShape::Cube ? "cube" : "quad") + ".png");
  EXPECT_GT(shown.At(kWidth / 2, kHeight / 2)[0], 100);
  EXPECT_EQ(renderer_.LastFrameStats().Particles, 5);
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 1);
  ps->Simulate(0.6f);
  const Bitmap gone = RenderAndRead();
  EXPECT_LT(gone.At(kWidth / 2, kHeight / 2)[0], 5);
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 0);
}

// Particles draw without depth writes, so a cube's far faces, drawn after its near ones, would paint
// over them. A solid cube particle must show what a lit box mesh of the same place, size and turn
// shows: its near faces, each with its own light.
TEST_F(GlesRendererEffectsTest, ACubeParticleShowsItsNearFacesAsABoxMeshDoes) {
  AddCamera(Vector3(0.f, 0.f, -6.f), Vector3(0.f));
  // The light comes from the camera, so every face in view is lit from its own side (where the
  // particles' two-sided light and the meshes' one-sided light agree), and nothing saturates.
  Lighting light;
  light.Direction = Vector3(0.f, 0.f, 1.f);
  light.LightColor = Color(0.6f, 0.6f, 0.6f, 1.f);
  light.Ambient = Color(0.3f, 0.3f, 0.3f, 1.f);
  renderer_.SetLighting(light);
  ParticleSettings s;
  s.Shape = ParticleShape::Cube;
  s.StartLifetime = 5.f;
  s.StartSpeed = 0.f;
  s.StartSize = 2.f;
  s.Bursts = {{0.f, 1}};
  s.StartColor = Color(1.f, 0.8f, 0.4f, 1.f);
  GameObject* effect = World::Get().CreateGameObject("Crush");
  auto* ps = effect->AddComponent<ParticleSystem>(s);
  ps->Simulate(0.f);
  ASSERT_EQ(ps->ParticleCount(), 1);
  const ParticleSystem::Particle p = ps->Particles()[0];
  const Bitmap particle = RenderAndRead();
  WritePng(particle, "/tmp/render3d_cube_particle.png");

  effect->SetActive(false);
  auto material = std::make_shared<Material>(s.StartColor, BlendMode::Opaque);
  MeshRenderer* box = AddBox(std::make_shared<Mesh>(Mesh::Box(Vector3(1.f))), material, p.Position);
  box->GetTransform().SetRotation(p.Rotation);
  box->GetTransform().SetLocalScale(Vector3(ps->SizeOf(p)));
  const Bitmap mesh = RenderAndRead();
  WritePng(mesh, "/tmp/render3d_cube_mesh.png");

  int covered = 0, differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* a = particle.At(x, y);
      const uint8_t* b = mesh.At(x, y);
      if (a[0] < 20 && b[0] < 20) continue;
      ++covered;
      if (std::abs(a[0] - b[0]) > 6 || std::abs(a[1] - b[1]) > 6 || std::abs(a[2] - b[2]) > 6) ++differing;
    }
  ASSERT_GT(covered, 1000);
  // Only the silhouette's and the faces' edges may fall differently.
  EXPECT_LT(differing, covered / 25) << differing << " of " << covered << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GlesRendererParticles,
                         ::testing::Values(ParticleShape::Billboard, ParticleShape::Cube),
                         [](const auto& info) {
                           return info.param == ParticleShape::Cube ? "Cube" : "Billboard";
                         });

TEST_F(GlesRendererEffectsTest, HigherPriorityVirtualCameraMovesTheViewThroughAnEasedBlend) {
  Camera* camera = AddCamera(Vector3(0.f), Vector3(0.f));
  auto* brain = camera->GetGameObject().AddComponent<CameraBrain>();
  brain->BlendTime = 0.6f;
  AddBox(std::make_shared<Mesh>(Mesh::Box(Vector3(1.f))), Flat(Color(1, 0, 0)), Vector3(0.f, 0.f, 0.f));
  GameObject* a = World::Get().CreateGameObject("Centred");
  a->GetTransform().SetPosition(Vector3(0.f, 0.f, -8.f));
  auto* centred = a->AddComponent<VirtualCamera>();
  centred->Priority = 10;
  GameObject* b = World::Get().CreateGameObject("Aside");
  b->GetTransform().SetPosition(Vector3(2.5f, 0.f, -8.f));
  auto* aside = b->AddComponent<VirtualCamera>();
  aside->Priority = 0;

  constexpr float kStep = 1.f / 30.f;
  brain->Step(kStep);
  const float start = RedCentreX(RenderAndRead());
  EXPECT_NEAR(start, kWidth / 2.f, 2.f);
  aside->Priority = 20;
  for (int i = 0; i < 10; ++i) brain->Step(kStep);  // the change, then half the blend time
  const Bitmap halfway = RenderAndRead();
  WritePng(halfway, "/tmp/render3d_blend_half.png");
  const float middle = RedCentreX(halfway);
  for (int i = 0; i < 9; ++i) brain->Step(kStep);
  const float end = RedCentreX(RenderAndRead());
  // Standing to the right of the box, the camera sees it left of centre.
  EXPECT_LT(end, start - 10.f);
  EXPECT_NEAR(middle, 0.5f * (start + end), 0.1f * (start - end));
}

}  // namespace
}  // namespace af
