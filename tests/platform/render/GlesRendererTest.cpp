// Draws real frames offscreen and reads them back: the camera must show +x on the right (our
// content's convention is a mirror of GL's), culling must keep the faces that look at the camera,
// and many copies of a mesh must go out as one instanced draw. At the lowered quality levels the
// smaller 3-D picture must still fill the whole window with the scene in its place and the canvases
// sharp on top; under an opaque full-screen canvas layer the 3-D passes are left out.
#include "platform/render/GlesRenderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace af {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
const Color kClear(0.f, 0.f, 1.f, 1.f);

class GlesRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RendererConfig config;
    config.Width = kWidth;
    config.Height = kHeight;
    config.Hidden = true;
    const std::string error = renderer_.Init(config);
    if (!error.empty()) GTEST_SKIP() << "no GLES renderer here: " << error;
    renderer_.SetClearColor(kClear);
  }
  void TearDown() override {
    ProcessState::Reset();
    renderer_.Shutdown();
  }

  Camera* AddCamera(const Vector3& position, const Vector3& euler) {
    GameObject* object = World::Get().CreateGameObject("Camera");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(euler);
    // Light travels along the camera's view, so faces turned to the camera are fully lit and faces
    // turned away get only the ambient.
    Lighting lighting;
    lighting.Direction = object->GetTransform().Forward();
    lighting.LightColor = Color(1.f, 1.f, 1.f, 1.f);
    lighting.Ambient = Color(0.2f, 0.2f, 0.2f, 1.f);
    renderer_.SetLighting(lighting);
    return object->AddComponent<Camera>();
  }
  MeshRenderer* AddRenderer(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                            const Vector3& position) {
    GameObject* object = World::Get().CreateGameObject("Shape");
    object->GetTransform().SetPosition(position);
    return object->AddComponent<MeshRenderer>(mesh, material);
  }
  void AddRedBox(const Vector3& position) {
    AddCamera(Vector3(0.f), Vector3(0.f));
    AddRenderer(std::make_shared<Mesh>(Mesh::Box(Vector3(1.f))),
                std::make_shared<Material>(Color(1, 0, 0, 1)), position);
  }
  // A canvas image over the whole screen.
  Image* AddScreenImage(const Color& color) {
    GameObject* root = World::Get().CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* o = World::Get().CreateGameObject("Screen", &root->GetTransform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 1};
    rect->SizeDelta = {0, 0};
    auto* image = o->AddComponent<Image>();
    image->TintColor = color;
    return image;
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

  GlesRenderer renderer_;
};

struct Half {
  int brightRed = 0;  // lit red pixels: the face turned to the camera
  int clear = 0;      // pixels of the clear colour
  int pixels = 0;
};

Half Count(const Bitmap& image, int x0, int x1) {
  Half half;
  for (int y = 0; y < image.Height; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = image.At(x, y);
      ++half.pixels;
      if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++half.brightRed;
      if (p[0] < 3 && p[1] < 3 && p[2] > 252) ++half.clear;
    }
  return half;
}

struct SideCase {
  const char* name;
  Vector3 cameraEuler;
  Vector3 boxPosition;
  bool expectRight;
};
void PrintTo(const SideCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraSideTest : public GlesRendererTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(CameraSideTest, ObjectToTheCamerasRightIsDrawnOnTheRightHalfLit) {
  const SideCase& c = GetParam();
  AddCamera(Vector3(0.f), c.cameraEuler);
  AddRenderer(std::make_shared<Mesh>(Mesh::Box(Vector3(1.f))), std::make_shared<Material>(Color(1, 0, 0, 1)),
              c.boxPosition);
  const Bitmap image = RenderAndRead();
  ASSERT_EQ(image.Width, kWidth);
  WritePng(image, ::testing::TempDir() + "render_" + c.name + ".png");

  const Half left = Count(image, 0, kWidth / 2);
  const Half right = Count(image, kWidth / 2, kWidth);
  const Half& shown = c.expectRight ? right : left;
  const Half& empty = c.expectRight ? left : right;
  // A culling or winding fault shows the far face, lit by the ambient only: dark red, not bright.
  EXPECT_GT(shown.brightRed, 100);
  EXPECT_EQ(empty.clear, empty.pixels);
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CameraSideTest,
    ::testing::Values(SideCase{"PlusX", Vector3(0.f), Vector3(1.5f, 0.f, 6.f), true},
                      SideCase{"MinusX", Vector3(0.f), Vector3(-1.5f, 0.f, 6.f), false},
                      // Turned round, the camera's right is world -x.
                      SideCase{"TurnedRound", Vector3(0.f, 180.f, 0.f), Vector3(-1.5f, 0.f, -6.f), true},
                      // Turned right by a quarter, the camera looks along +x and its right is -z.
                      SideCase{"QuarterTurn", Vector3(0.f, 90.f, 0.f), Vector3(6.f, 0.f, -1.5f), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlesRendererTest, ManyCopiesGoOutAsOneInstancedDrawPerMeshAndMaterial) {
  AddCamera(Vector3(0.f, 0.f, -30.f), Vector3(0.f));
  auto box = std::make_shared<Mesh>(Mesh::Box(Vector3(0.8f)));
  auto red = std::make_shared<Material>(Color(1, 0, 0, 1));
  auto green = std::make_shared<Material>(Color(0, 1, 0, 1));
  for (int i = 0; i < 200; ++i)
    AddRenderer(box, i % 2 ? red : green, Vector3((i % 20) - 9.5f, (i / 20) - 4.5f, 0.f));
  // Not drawn: a disabled renderer, one on an inactive object, and one without a mesh.
  AddRenderer(box, red, Vector3(0.f))->SetEnabled(false);
  AddRenderer(box, red, Vector3(0.f))->GetGameObject().SetActive(false);
  AddRenderer(nullptr, red, Vector3(0.f));

  const Bitmap image = RenderAndRead();
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 2);
  EXPECT_EQ(renderer_.LastFrameStats().Instances, 200);
  // Both groups reached the picture: their instance colours were read per copy.
  int redPixels = 0, greenPixels = 0;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[0] > 200 && p[1] < 60) ++redPixels;
      if (p[1] > 200 && p[0] < 60) ++greenPixels;
    }
  EXPECT_GT(redPixels, 200);
  EXPECT_GT(greenPixels, 200);

  // A mesh freed and replaced between frames is uploaded afresh, not drawn from stale buffers.
  World::Get().Reset();
  box.reset();
  AddCamera(Vector3(0.f), Vector3(0.f));
  AddRenderer(std::make_shared<Mesh>(Mesh::Sphere(1.f)), red, Vector3(0.f, 0.f, 5.f));
  const Bitmap again = RenderAndRead();
  EXPECT_EQ(renderer_.LastFrameStats().Instances, 1);
  EXPECT_GT(Count(again, 0, kWidth).brightRed, 100);
}

// Neighbouring faces share corners in the drawn buffers; each face must still show one light of its
// own, not a blend of its corners' (a lost flat varying shades a box like a ball).
TEST_F(GlesRendererTest, EachFaceOfATurnedBoxShowsOneFlatColourAndAMeshScaledToNothingIsLeftOut) {
  AddCamera(Vector3(0.f), Vector3(0.f));
  MeshRenderer* box = AddRenderer(std::make_shared<Mesh>(Mesh::Box(Vector3(1.5f))),
                                  std::make_shared<Material>(Color(1, 0, 0, 1)), Vector3(0.f, 0.f, 5.f));
  box->GetTransform().SetEulerAngles(Vector3(30.f, 40.f, 0.f));
  const Bitmap image = RenderAndRead();
  std::set<std::array<uint8_t, 3>> colours;
  int boxPixels = 0;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[2] > 200 && p[0] < 50) continue;  // the clear colour
      ++boxPixels;
      colours.insert({p[0], p[1], p[2]});
    }
  EXPECT_GT(boxPixels, 500);
  // Three faces turned to the camera, each lit at its own angle.
  EXPECT_GE(colours.size(), 2u);
  EXPECT_LE(colours.size(), 3u);

  // At scale zero the box has no size at all: it is left out before its vertices are shaded.
  box->GetTransform().SetLocalScale(Vector3(0.f));
  RenderAndRead();
  EXPECT_EQ(renderer_.LastFrameStats().Instances, 0);
  EXPECT_EQ(renderer_.LastFrameStats().Culled, 1);
}

TEST_F(GlesRendererTest, OnlyRenderersInsideTheViewAreDrawn) {
  AddCamera(Vector3(0.f), Vector3(0.f));
  auto box = std::make_shared<Mesh>(Mesh::Box(Vector3(1.f)));
  auto red = std::make_shared<Material>(Color(1, 0, 0, 1));
  AddRenderer(box, red, Vector3(0.f, 0.f, 5.f));
  AddRenderer(box, red, Vector3(0.f, 0.f, -5.f));    // behind the camera
  AddRenderer(box, red, Vector3(50.f, 0.f, 5.f));    // far out to the right
  AddRenderer(box, red, Vector3(0.f, 0.f, 2000.f));  // past the far plane
  // Its centre is outside the view but a scaled-up box still reaches into it.
  AddRenderer(box, red, Vector3(6.f, 0.f, 5.f))->GetTransform().SetLocalScale(Vector3(8.f));
  RenderAndRead();
  EXPECT_EQ(renderer_.LastFrameStats().Instances, 2);
  EXPECT_EQ(renderer_.LastFrameStats().Culled, 3);
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 1);
}

TEST_F(GlesRendererTest, UnlitMaterialShowsVertexTimesBaseTimesTintWhateverTheLight) {
  AddCamera(Vector3(0.f), Vector3(0.f));
  Lighting dark;
  dark.Direction = Vector3(0.f, 0.f, -1.f);  // from behind the box: its visible face gets no light
  dark.Ambient = Color(0.f, 0.f, 0.f, 1.f);
  renderer_.SetLighting(dark);
  auto material = std::make_shared<Material>(Color(1.f, 0.5f, 1.f, 1.f));
  material->Lit = false;
  MeshRenderer* r = AddRenderer(std::make_shared<Mesh>(Mesh::Box(Vector3(1.f), Color(1.f, 1.f, 0.f, 1.f))),
                                material, Vector3(0.f, 0.f, 3.f));
  r->Tint = Color(0.5f, 1.f, 1.f, 1.f);
  const Bitmap image = RenderAndRead();
  const uint8_t* centre = image.At(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre[0], 128, 2);
  EXPECT_NEAR(centre[1], 128, 2);
  EXPECT_NEAR(centre[2], 0, 2);
}

// A box turned under a parent stretched along x: its faces lean, and their light must follow the
// true normals (the inverse transpose of the model), not the model's own columns.
TEST_F(GlesRendererTest, AFaceUnderAStretchedParentIsLitByItsTrueNormal) {
  AddCamera(Vector3(0.f), Vector3(0.f));
  Lighting light;
  light.Direction = Vector3(0.f, 0.f, 1.f);  // along the view: a face turned to the camera is fully lit
  light.LightColor = Color(0.8f, 0.8f, 0.8f, 1.f);
  light.Ambient = Color(0.f, 0.f, 0.f, 1.f);
  renderer_.SetLighting(light);
  GameObject* parent = World::Get().CreateGameObject("Stretched");
  parent->GetTransform().SetPosition(Vector3(0.f, 0.f, 6.f));
  parent->GetTransform().SetLocalScale(Vector3(2.f, 1.f, 1.f));
  GameObject* child = World::Get().CreateGameObject("Turned", &parent->GetTransform());
  child->GetTransform().SetLocalEulerAngles(Vector3(0.f, 30.f, 0.f));
  child->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(Vector3(1.f))),
                                    std::make_shared<Material>(Color(1, 0, 0, 1)));
  // The red level of each face that looks at the camera.
  const glm::mat3 model(child->GetTransform().LocalToWorldMatrix());
  const glm::mat3 normals = glm::transpose(glm::inverse(model));
  std::vector<int> levels;
  for (const Vector3& n : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
    const Vector3 world = glm::normalize(normals * n);
    if (world.z < -0.05f) levels.push_back(static_cast<int>(std::lround(255.f * 0.8f * -world.z)));
  }
  ASSERT_EQ(levels.size(), 2u);
  ASSERT_GT(std::abs(levels[0] - levels[1]), 30) << "the two faces lean differently";
  const Bitmap image = RenderAndRead();
  std::vector<int> hits(levels.size(), 0);
  int red = 0, elsewhere = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[2] > 128 || p[0] < 20) continue;  // the clear colour, or an edge
      ++red;
      bool matched = false;
      for (size_t i = 0; i < levels.size(); ++i)
        if (std::abs(p[0] - levels[i]) <= 3) ++hits[i], matched = true;
      if (!matched) ++elsewhere;
    }
  ASSERT_GT(red, 500);
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_GT(hits[i], red / 5) << "level " << levels[i];
  EXPECT_LT(elsewhere, red / 20);
}

TEST_F(GlesRendererTest, WithoutAnEnabledCameraOnlyTheClearColourIsDrawn) {
  Camera* camera = AddCamera(Vector3(0.f), Vector3(0.f));
  AddRenderer(std::make_shared<Mesh>(Mesh::Box()), std::make_shared<Material>(Color(1, 0, 0, 1)),
              Vector3(0.f, 0.f, 4.f));
  camera->SetEnabled(false);
  const Bitmap image = RenderAndRead();
  EXPECT_EQ(Count(image, 0, kWidth).clear, kWidth * kHeight);
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 0);
}

TEST_F(GlesRendererTest, EveryBuiltShapeReachesThePicture) {
  // Under the default light, from slightly above, as the game's props are seen.
  GameObject* cameraObject = World::Get().CreateGameObject("Camera");
  cameraObject->GetTransform().SetPosition(Vector3(0.f, 2.f, -7.f));
  cameraObject->GetTransform().LookAt(Vector3(0.f));
  cameraObject->AddComponent<Camera>();
  renderer_.SetLighting(Lighting{});
  const std::shared_ptr<Mesh> meshes[4] = {
      std::make_shared<Mesh>(Mesh::Box(Vector3(1.f))), std::make_shared<Mesh>(Mesh::Sphere(0.6f)),
      std::make_shared<Mesh>(Mesh::Cylinder(0.5f, 1.4f)), std::make_shared<Mesh>(Mesh::Capsule(0.45f, 1.6f))};
  const Color colours[4] = {
      {1.f, 0.3f, 0.2f, 1.f}, {1.f, 0.8f, 0.1f, 1.f}, {0.2f, 0.8f, 0.3f, 1.f}, {0.6f, 0.3f, 0.9f, 1.f}};
  for (int i = 0; i < 4; ++i)
    AddRenderer(meshes[i], std::make_shared<Material>(colours[i]), Vector3(2.1f * (1.5f - i), 0.f, 0.f));
  const Bitmap image = RenderAndRead();
  WritePng(image, ::testing::TempDir() + "render_shapes.png");
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 4);
  // The box has the largest x, so it stands in the right quarter and the capsule in the left one;
  // each quarter must hold drawn pixels.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const Half part = Count(image, quarter * kWidth / 4, (quarter + 1) * kWidth / 4);
    EXPECT_LT(part.clear, part.pixels) << "quarter " << quarter;
  }
}

TEST_F(GlesRendererTest, ShaderErrorsAreLoggedWithTheDriversText) {
  std::vector<std::string> errors;
  Log::SetSink([&](Log::Level level, std::string_view text) {
    if (level == Log::Level::Error) errors.emplace_back(text);
  });
  ShaderProgram program;
  const bool built = program.Build(
      "broken", "#version 300 es\nvoid main() { gl_Position = undefinedThing; }\n",
      "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
  Log::SetSink({});
  EXPECT_FALSE(built);
  EXPECT_FALSE(program.Valid());
  EXPECT_EQ(program.Uniform("anything"), -1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos);
  EXPECT_NE(errors[0].find("vertex"), std::string::npos);
  // The driver's own log names the culprit.
  EXPECT_NE(errors[0].find("undefinedThing"), std::string::npos) << errors[0];
}

struct RedArea {
  int pixels = 0;
  double x = 0, y = 0;  // centre
};
RedArea Red(const Bitmap& image) {
  RedArea red;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[0] > 150 && p[1] < 80 && p[2] < 80) {
        ++red.pixels;
        red.x += x;
        red.y += y;
      }
    }
  if (red.pixels > 0) red.x /= red.pixels, red.y /= red.pixels;
  return red;
}

TEST_F(GlesRendererTest, EveryLevelFillsTheWindowWithTheSceneInItsPlace) {
  AddRedBox(Vector3(1.f, 1.f, 6.f));
  renderer_.Quality().Pin(0);
  const Bitmap full = RenderAndRead();
  const RedArea fullRed = Red(full);
  ASSERT_GT(fullRed.pixels, 200);
  for (int level = 1; level < RenderQuality::kLevels; ++level) {
    // A green frame first: any pixel the stretched picture leaves out would keep its green.
    renderer_.Quality().Pin(0);
    renderer_.SetClearColor(Color(0.f, 1.f, 0.f, 1.f));
    RenderAndRead();
    renderer_.Quality().Pin(level);
    renderer_.SetClearColor(kClear);
    const Bitmap image = RenderAndRead();
    ASSERT_EQ(image.Width, kWidth);
    ASSERT_EQ(image.Height, kHeight);
    int green = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (image.At(x, y)[1] > 100) ++green;
    EXPECT_EQ(green, 0) << "level " << level;
    const RedArea red = Red(image);
    EXPECT_NEAR(red.pixels, fullRed.pixels, fullRed.pixels * 0.15) << "level " << level;
    EXPECT_NEAR(red.x, fullRed.x, 2.0) << "level " << level;
    EXPECT_NEAR(red.y, fullRed.y, 2.0) << "level " << level;
    EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 1);
  }
}

TEST_F(GlesRendererTest, CanvasesOverALoweredLevelStaySharp) {
  AddRedBox(Vector3(0.f, 0.f, 6.f));
  // A one-pixel-wide white line down the screen: stretched from a smaller picture it would blur.
  GameObject* root = World::Get().CreateGameObject("Canvas");
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  GameObject* o = World::Get().CreateGameObject("Line", &root->GetTransform());
  auto* rect = o->AddComponent<RectTransform>();
  rect->AnchorMin = {0, 0};
  rect->AnchorMax = {0, 1};
  rect->Pivot = {0, 0.5f};
  rect->SizeDelta = {1.f / canvas->ScaleFactor(), 0};
  rect->AnchoredPosition = {10.f / canvas->ScaleFactor(), 0};
  o->AddComponent<Image>()->TintColor = Color(1, 1, 1, 1);
  renderer_.Quality().Pin(RenderQuality::kLevels - 1);
  const Bitmap image = RenderAndRead();
  for (int y = 0; y < kHeight; y += 7) {
    const uint8_t* on = image.At(10, y);
    EXPECT_GT(on[0], 250) << y;
    EXPECT_GT(on[1], 250) << y;
    const uint8_t* beside = image.At(11, y);
    EXPECT_LT(beside[1], 100) << y;
  }
}

TEST_F(GlesRendererTest, AnOpaqueScreenLayerLeavesOutThe3DPassesAndLooksTheSame) {
  AddRedBox(Vector3(0.f, 0.f, 6.f));
  Image* cover = AddScreenImage(Color(0.2f, 0.6f, 0.3f, 1.f));
  // Almost opaque, the scene shows through a little and is drawn.
  cover->TintColor.a = 0.98f;
  RenderAndRead();
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 1);
  cover->TintColor.a = 1.f;
  const Bitmap covered = RenderAndRead();
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 0);
  // Drawn or not, the scene would be painted over: every pixel is the layer's colour, opaque.
  int off = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = covered.At(x, y);
      if (std::abs(p[0] - 51) > 1 || std::abs(p[1] - 153) > 1 || std::abs(p[2] - 77) > 1 || p[3] != 255)
        ++off;
    }
  EXPECT_EQ(off, 0);
  // At a lowered level too: no smaller picture is drawn or stretched under the layer.
  renderer_.Quality().Pin(RenderQuality::kLevels - 1);
  EXPECT_TRUE(RenderAndRead().Pixels == covered.Pixels);
  EXPECT_EQ(renderer_.LastFrameStats().DrawCalls, 0);
}

}  // namespace
}  // namespace af
