/*
 * Turns one prefab at a time into a square icon with a transparent background. Start opens a
 * hidden window at Size times Supersample and must succeed before Render, which can then be called
 * for one prefab after another until Stop. Render puts the prefab into the shared World, fits a
 * temporary camera to its mesh points, draws, reads the frame back and removes both objects. The
 * frame is then shrunk to icon size, and the outline goes on last, so its width counts in icon
 * pixels.
 */
#include "thumbs/IconRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/assets/Resources.h"
#include "platform/codec/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace af::thumbs {

namespace {

// Every corner of every mesh the instance would draw, in world space.
std::vector<Vector3> DrawnPoints(const GameObject& root) {
  std::vector<Vector3> points;
  for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    // Renderers that cannot draw add no points, so an empty result means a blank picture, which
    // Render reports as an error.
    if (!renderer->CanDraw()) continue;
    const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
    for (const Vector3& p : renderer->MeshPtr->Positions)
      points.push_back(Vector3(model * glm::vec4(p, 1.f)));
  }
  return points;
}

struct ScreenBox {
  // The box starts inside out, so the first point sets all four sides. With no points it would
  // stay that way, which is why Render returns before framing an empty list.
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
};

// Where the points land on the screen of `camera`, in normalised device coordinates.
ScreenBox Project(const Camera& camera, const std::vector<Vector3>& points) {
  // Aspect 1 matches the square frame that Start asks for.
  const glm::mat4 viewProjection = camera.ProjectionMatrix(1.f) * camera.ViewMatrix();
  ScreenBox box;
  for (const Vector3& p : points) {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1.f);
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    box.minX = std::min(box.minX, x);
    box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y);
    box.maxY = std::max(box.maxY, y);
  }
  return box;
}

// Moves the camera along its view until the points' larger side spans `fill` of the square, and
// sideways until they sit in its middle. A few rounds settle it: each one corrects what the
// perspective made of the last.
void Frame(Camera& camera, const std::vector<Vector3>& points, const Vector3& toCamera, float fill) {
  Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vector3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Vector3 target = (lo + hi) * 0.5f;
  const float halfFov = glm::radians(camera.FieldOfView) * 0.5f;
  // Half the box's diagonal is the radius of a sphere round all points, and dividing by the sine
  // puts that sphere just inside the view cone. With a 25 degree field of view, radius 1 gives
  // about 4.62. The 0.01 floor keeps the distance above zero when all points coincide.
  float distance = std::max(glm::length(hi - lo) * 0.5f, 0.01f) / std::sin(halfFov);
  Transform& transform = camera.GetTransform();
  for (int round = 0; round < 12; ++round) {
    transform.SetPosition(target + toCamera * distance);
    transform.LookAt(target);
    const ScreenBox box = Project(camera, points);
    const float centreX = (box.minX + box.maxX) * 0.5f, centreY = (box.minY + box.maxY) * 0.5f;
    const float half = std::max(box.maxX - box.minX, box.maxY - box.minY) * 0.5f;
    // World length of one screen unit at the target's depth; it turns the off-centre amount into a
    // sideways move of the target.
    const float worldPerUnit = distance * std::tan(halfFov);
    target += (transform.Right() * centreX + transform.Up() * centreY) * worldPerUnit;
    // Size on screen goes roughly with one over distance: a half extent of 0.45 against a fill of
    // 0.9 gives 0.5, so the camera comes to half the distance. The clamp holds one round to a
    // factor of four either way.
    distance *= std::clamp(half / fill, 0.25f, 4.f);
  }
  // The last round changed target and distance after placing the camera, so it is placed once
  // more.
  transform.SetPosition(target + toCamera * distance);
  transform.LookAt(target);
  camera.NearClip = std::max(distance * 0.05f, 0.001f);
  camera.FarClip = distance * 10.f;
}

}  // namespace

IconRenderer::~IconRenderer() {
  Stop();
}

std::string IconRenderer::Start(const IconView& view) {
  view_ = view;
  // Offscreen unless the caller picked a video driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  RendererConfig config;
  config.Title = "thumbs";
  config.Width = view.Size * view.Supersample;
  config.Height = config.Width;
  config.Hidden = true;
  // On failure started_ stays false, so Render refuses to work and Stop does nothing.
  if (std::string error = renderer_.Init(config); !error.empty()) return error;
  started_ = true;
  // Alpha 0 around the model: the icon's background.
  renderer_.SetClearColor(Color(0.f, 0.f, 0.f, 0.f));
  return {};
}

void IconRenderer::Stop() {
  // Makes a second call harmless: the destructor calls Stop again after an explicit one.
  if (!started_) return;
  // The world is emptied while the renderer is still up.
  World::Get().Reset();
  renderer_.Shutdown();
  started_ = false;
}

std::string IconRenderer::Render(const std::string& resourcePath, Bitmap& icon) {
  if (!started_) return "the renderer is not running";
  if (!Resources::Exists(resourcePath)) return "no prefab " + Resources::FileOf(resourcePath).string();
  GameObject* item = Resources::Instantiate(resourcePath);
  if (!item) return "cannot build " + Resources::FileOf(resourcePath).string();
  for (const std::string& name : view_.Hidden)
    if (Transform* child = item->GetTransform().Find(name)) child->GetGameObject().SetActive(false);

  const std::vector<Vector3> points = DrawnPoints(*item);
  if (points.empty()) {
    // Each return after this point also has to remove the item, or it would show up in the next
    // icon.
    World::Get().DestroyImmediate(item);
    return resourcePath + " draws nothing";
  }

  float yawDegrees = view_.Yaw, pitchDegrees = view_.Pitch;
  if (auto file = Resources::LoadJson(resourcePath))
    if (const JsonValue* hint = file->Find("icon")) {
      const JsonValue* yawHint = hint->Find("yaw");
      const JsonValue* pitchHint = hint->Find("pitch");
      // A yaw or pitch the caller fixed wins over the prefab's, and a hint that is not a number is
      // ignored.
      if (!view_.KeepYaw && yawHint && yawHint->kind == JsonValue::Kind::Number)
        yawDegrees = static_cast<float>(yawHint->number);
      if (!view_.KeepPitch && pitchHint && pitchHint->kind == JsonValue::Kind::Number)
        pitchDegrees = std::clamp(static_cast<float>(pitchHint->number), -80.f, 80.f);
    }

  GameObject* cameraObject = GameObject::Create("IconCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->FieldOfView = view_.FieldOfView;
  const float yaw = glm::radians(yawDegrees), pitch = glm::radians(pitchDegrees);
  // Unit vector from model to camera: yaw 0 and pitch 0 give +z, yaw 90 gives +x. The default -35
  // and 22 give about (-0.53, 0.37, 0.76).
  const Vector3 toCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  // The outline grows the silhouette on every side; the model leaves it room.
  const float modelFill = std::max(view_.Fill - 2.f * view_.Outline / static_cast<float>(view_.Size), 0.1f);
  // With size 256, fill 0.9 and outline 5 the model gets 0.9 - 10/256, about 0.86. The 0.1 floor
  // matters because Frame divides by this value.
  Frame(*camera, points, toCamera, modelFill);

  // Key light from above, over the camera's left shoulder, so that the top and the front-left
  // faces are bright and the right-hand side falls off; a soft ambient keeps the shade readable.
  const Transform& eye = camera->GetTransform();
  // The light follows the camera, so it has to be set after Frame has placed it.
  Lighting lighting;
  lighting.Direction = glm::normalize(eye.Forward() * 0.7f + eye.Right() * 0.55f - Vector3(0.f, 1.f, 0.f));
  lighting.LightColor = Color(0.72f, 0.7f, 0.66f, 1.f);
  lighting.Ambient = Color(0.48f, 0.49f, 0.53f, 1.f);
  renderer_.SetLighting(lighting);

  renderer_.RenderFrame();
  Bitmap frame;
  const bool read = renderer_.ReadFrame(frame);
  // Both objects go before the result is checked, so the error returns below leave nothing behind.
  World::Get().DestroyImmediate(cameraObject);
  World::Get().DestroyImmediate(item);
  if (!read) return "cannot read the frame back";
  const int expected = view_.Size * view_.Supersample;
  if (frame.Width != expected || frame.Height != expected)
    return "the frame is " + std::to_string(frame.Width) + "x" + std::to_string(frame.Height) + ", not " +
           std::to_string(expected) + " square";
  // A framebuffer without an alpha channel reads back opaque everywhere: no icon can come of it.
  if (frame.At(0, 0)[3] != 0 || frame.At(frame.Width - 1, frame.Height - 1)[3] != 0)
    return "the background did not read back transparent (no alpha channel in the framebuffer?)";
  icon = Downsample(frame, view_.Supersample);
  if (view_.Outline > 0.f) AddOutline(icon, view_.Outline, view_.OutlineColor);
  return {};
}

Bitmap Downsample(const Bitmap& image, int factor) {
  Bitmap out;
  // Whole blocks only: leftover columns and rows at the right and bottom are dropped.
  out.Width = image.Width / factor;
  out.Height = image.Height / factor;
  out.Pixels.assign(static_cast<size_t>(out.Width) * out.Height * 4, 0);
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) {
      unsigned weighted[3] = {0, 0, 0};
      unsigned alpha = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t* p = image.At(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 3; ++c) weighted[c] += p[c] * p[3];
          alpha += p[3];
        }
      uint8_t* q = &out.Pixels[(static_cast<size_t>(y) * out.Width + x) * 4];
      // A block with no coverage keeps its zeroes, which also avoids dividing by zero. One opaque
      // sample of red 200 among four, the rest clear, gives red 200 and alpha 64: the colour is
      // kept and only the coverage drops.
      if (alpha > 0)
        for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((weighted[c] + alpha / 2) / alpha);
      const unsigned samples = static_cast<unsigned>(factor * factor);
      q[3] = static_cast<uint8_t>((alpha + samples / 2) / samples);
    }
  return out;
}

}  // namespace af::thumbs

namespace af::thumbs {

void AddOutline(Bitmap& image, float width, const Color& color) {
  // The band's coverage at a pixel: the most covered pixel within `width`, fading over the last
  // pixel of the distance so that the band's own edge is smooth.
  const int reach = static_cast<int>(std::ceil(width + 0.5f));
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // For width 5 the weight is 1 up to distance 4.5, 0.5 at 5 and 0 from 5.5 on.
      const float weight =
          std::clamp(width + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.f, 1.f);
      if (weight > 0.f) taps.push_back({dx, dy, weight});
    }
  // Coverage is gathered in full before any pixel changes; writing in place would let the outline
  // grow from itself.
  std::vector<float> band(static_cast<size_t>(image.Width) * image.Height, 0.f);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      float best = 0.f;
      for (const Tap& tap : taps) {
        const int sx = x + tap.dx, sy = y + tap.dy;
        if (sx < 0 || sy < 0 || sx >= image.Width || sy >= image.Height) continue;
        best = std::max(best, image.At(sx, sy)[3] / 255.f * tap.weight);
      }
      band[static_cast<size_t>(y) * image.Width + x] = best;
    }
  const float under[3] = {color.r * 255.f, color.g * 255.f, color.b * 255.f};
  for (size_t i = 0; i < band.size(); ++i) {
    uint8_t* p = &image.Pixels[i * 4];
    const float top = p[3] / 255.f;
    // The band shows only where the model leaves a pixel uncovered, so opaque pixels keep their
    // colour. At half coverage over a full, opaque band, top and behind are both 0.5: the pixel
    // becomes opaque with an even mix of the two colours.
    const float behind = band[i] * color.a * (1.f - top);
    const float alpha = top + behind;
    if (alpha <= 0.f) continue;
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<uint8_t>(std::lround((p[c] * top + under[c] * behind) / alpha));
    p[3] = static_cast<uint8_t>(std::lround(alpha * 255.f));
  }
}

}  // namespace af::thumbs
