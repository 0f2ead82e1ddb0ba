/*
 * Draws the boot screen from flat rectangles, rounded shapes and circles and keeps it in step with
 * BootTrace. Awake builds the parts once, and Refresh then runs every frame from LateUpdate: it
 * reads the steps reported and the reason for a stop, and from them sets the bar's width, the
 * status line and the ant's height. Data flows one way, from the trace to the view, so nothing
 * here can hold up or steer the boot. ProgressOf and StatusOf depend on their arguments alone and
 * work without a view. Positions mix anchors, which are fractions of the parent, with offsets and
 * sizes in canvas units.
 */
#include "boot/LoadingView.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "boot/BootTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetPlacement.h"

namespace af {

namespace {

using ui::Fill;
using ui::Paint;
using ui::Place;
using ui::PlaceAt;

const Color kSky{0.55f, 0.80f, 0.95f, 1};
const Color kAnt{0.55f, 0.18f, 0.14f, 1};
const Color kAntDark{0.38f, 0.12f, 0.1f, 1};
const Color kOutline{0.3f, 0.16f, 0.08f, 1};

// A circle of diameter `d` centred `offset` from the middle of `parent`.
Image* Dot(GameObject& parent, const char* name, Vector2 offset, float d, Color color) {
  return Paint(PlaceAt(name, parent, {0.5f, 0.5f}, offset, {d, d}), color, Image::Shape::Circle);
}

// Puts the text on the rect's own object, so the object that callers keep for the title or the
// status line carries both the placement and the Text.
Text* Write(RectTransform* rect, std::string value, float size, Color color, float outline) {
  auto* text = rect->GetGameObject().AddComponent<Text>();
  text->Value = std::move(value);
  text->FontSize = size;
  text->TintColor = color;
  text->Font = "LatinBold";
  text->BestFit = true;
  text->OutlineWidth = outline;
  text->OutlineColor = kOutline;
  return text;
}

}  // namespace

// ProgressOf turns a name's position into progress, so the order matters as much as the names.
// Adding an entry shrinks the share of each step: with these eleven, one step is worth 1/11 of the
// bar.
const std::vector<std::string_view>& LoadingView::KnownSteps() {
  static const std::vector<std::string_view> steps = {
      "settings",     "terms",       "tracking",     "master",        "caching",    "master_loaded",
      "version_gate", "bookkeeping", "data_sharing", "network_check", "load_ingame"};
  return steps;
}

// The furthest position decides, not the number of names, so a skipped or repeated step does no
// harm. With "settings" and "terms" the furthest index is 1 and the result 2/11, about 0.18;
// "master" alone gives 4/11.
float LoadingView::ProgressOf(const std::vector<std::string>& steps) {
  const auto& known = KnownSteps();
  // Starting at -1 makes an empty or wholly unknown list come out as exactly 0.
  int furthest = -1;
  for (const auto& step : steps) {
    const auto it = std::find(known.begin(), known.end(), step);
    if (it != known.end()) furthest = std::max(furthest, static_cast<int>(it - known.begin()));
  }
  return static_cast<float>(furthest + 1) / static_cast<float>(known.size());
}

// A known stop reason wins over the step, since the last step stays in the trace after the boot
// has stopped. An unlisted reason falls through to the step's own line, and steps without a line,
// such as "tracking", get the general one at the end.
std::string LoadingView::StatusOf(std::string_view step, std::string_view stoppedAt) {
  if (stoppedAt == "offline") return "Could not download the game data";
  if (stoppedAt == "force_update") return "A new version is needed";
  if (stoppedAt == "no_network") return "No network connection";
  if (stoppedAt == "store_error") return "The save data could not be opened";
  if (step == "terms" || step == "data_sharing") return "Checking your privacy choices...";
  if (step == "master") return "Downloading game data...";
  if (step == "caching" || step == "master_loaded") return "Reading game data...";
  if (step == "version_gate") return "Checking the version...";
  if (step == "network_check") return "Checking the network...";
  if (step == "load_ingame") return "Let's go!";
  return "Getting ready...";
}

// The canvas and the rect are added before the view, because the view's Awake places children
// under that rect and FitCanvas looks the canvas up on the same object.
LoadingView* LoadingView::Create() {
  auto* object = GameObject::Create("LoadingView");
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SortOrder = kSortOrder;
  object->AddComponent<RectTransform>()->StretchToParent();
  return object->AddComponent<LoadingView>();
}

std::string LoadingView::StatusText() const {
  const Text* status = status_ ? status_->GetComponent<Text>() : nullptr;
  return status ? status->Value : std::string();
}

// The build order is the painting order: the ant has to come after the hills and the crest, and
// the bar after the ground it lies over.
void LoadingView::Awake() {
  GameObject& root = GetGameObject();
  BuildSky(root);
  BuildAnt(root);
  BuildBar(root);
  FitCanvas();
}

// A sky lightening toward the horizon, two clouds, green hills, and the title.
void LoadingView::BuildSky(GameObject& root) {
  auto* sky = Place("Sky", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Bands, each a little paler toward the horizon, stand in for a gradient. Each covers only its own
  // strip, and none goes under the opaque ground: a software rasteriser pays for every layer.
  constexpr int kBands = 12;
  constexpr float kTop = 0.66f, kStep = 0.04f, kGroundTop = 0.16f;
  Paint(Place("Band", sky->GetGameObject(), {0, kTop}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 0}), kSky);
  for (int i = 0; i < kBands; ++i) {
    const float t = static_cast<float>(i + 1) / kBands;
    // Band i spans 0.66 - 0.04(i + 1) to 0.66 - 0.04i. The twelfth would end at 0.18, so it is
    // stretched down to the ground's top at 0.16 to leave no gap. A change to the band count or
    // step must keep that last bottom below its top.
    const float bottom = i + 1 < kBands ? kTop - kStep * static_cast<float>(i + 1) : kGroundTop;
    Paint(Place("Band", sky->GetGameObject(), {0, bottom}, {1, kTop - kStep * static_cast<float>(i)},
                {0.5f, 0}, {0, 0}, {0, 0}),
          Color::Lerp(kSky, {0.86f, 0.95f, 1.f, 1}, t * 0.55f));
  }
  // Each entry is the anchor's x and y and a scale. Every offset and size is multiplied by the
  // scale, so the 0.8 cloud keeps its shape at 288 by 128 units.
  for (auto [x, y, s] : {std::tuple{0.2f, 0.88f, 1.f}, {0.8f, 0.8f, 0.8f}}) {
    auto* cloud = PlaceAt("Cloud", root, {x, y}, {0, 0}, {360 * s, 160 * s});
    GameObject& c = cloud->GetGameObject();
    const Color white{1, 1, 1, 0.95f};
    Dot(c, "Puff", {-95 * s, -20 * s}, 130 * s, white);
    Dot(c, "Puff", {10 * s, 10 * s}, 180 * s, white);
    Dot(c, "Puff", {110 * s, -25 * s}, 120 * s, white);
    Paint(PlaceAt("Base", c, {0.5f, 0.5f}, {5 * s, -50 * s}, {300 * s, 70 * s}), white, Image::Shape::Rounded,
          35 * s);
  }
  // The centre lies 0.2 of the diameter below the ground line, so 0.3 of it rises above: 330 units
  // for the 1100 hill. The ground, painted later, covers the part below the line.
  for (auto [x, d, shade] : {std::tuple{0.15f, 1100.f, 0.9f}, {0.9f, 1300.f, 0.82f}}) {
    Paint(Place("Hill", root, {x, 0.16f}, {x, 0.16f}, {0.5f, 0.5f}, {0, -0.2f * d}, {d, d}),
          {0.42f * shade, 0.76f * shade, 0.36f * shade, 1}, Image::Shape::Circle);
  }
  // The hill the ant stands on: its crest is under the ant's feet whatever the screen's height.
  constexpr float kCrest = 2000.f;
  // The pivot is the circle's top, 174 units below the screen's middle. The ant is centred on that
  // same middle and its feet end at -168 - 9 = -177, so they sink slightly into the crest. Move
  // one and the other has to follow.
  Paint(Place("Crest", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -174}, {kCrest, kCrest}),
        {0.5f, 0.82f, 0.4f, 1}, Image::Shape::Circle);
  Paint(Place("Ground", root, {0, 0}, {1, 0.16f}, {0.5f, 0}, {0, 0}, {0, 0}), {0.45f, 0.78f, 0.35f, 1});
  Paint(Place("Soil", root, {0, 0}, {1, 0.05f}, {0.5f, 0}, {0, 0}, {0, 0}), {0.55f, 0.38f, 0.22f, 1});

  title_ = &Write(Place("Title", root, {0, 0.74f}, {1, 0.74f}, {0.5f, 0.5f}, {0, 0}, {-80, 260}), "Antfeast",
                  210, {1.f, 0.97f, 0.88f, 1}, 10)
                ->GetGameObject();
}

// A cartoon ant seen from the side, facing right: legs behind, then abdomen, waist, thorax and head.
void LoadingView::BuildAnt(GameObject& root) {
  // The shadow stays on the ground while the ant hops.
  Paint(PlaceAt("Shadow", root, {0.5f, 0.5f}, {0, -178}, {460, 40}), {0, 0, 0, 0.14f}, Image::Shape::Rounded,
        20);
  // All body parts are children of this rect, so Refresh makes the whole ant hop by changing one y
  // value.
  auto* antRect = PlaceAt("Ant", root, {0.5f, 0.5f}, {0, 0}, {640, 420});
  GameObject& a = antRect->GetGameObject();
  for (float x : {-90.f, 0.f, 80.f}) {
    const float far = x + 28;  // the far side's legs peek out behind the near ones
    Paint(PlaceAt("FarLeg", a, {0.5f, 0.5f}, {far, -90}, {14, 150}), kAntDark, Image::Shape::Rounded, 7);
    Paint(PlaceAt("Leg", a, {0.5f, 0.5f}, {x, -95}, {18, 150}), kAnt, Image::Shape::Rounded, 9);
    Paint(PlaceAt("Foot", a, {0.5f, 0.5f}, {x + 12, -168}, {44, 18}), kAntDark, Image::Shape::Rounded, 9);
  }
  for (float x : {150.f, 200.f}) {
    Paint(PlaceAt("Antenna", a, {0.5f, 0.5f}, {x, 140}, {12, 110}), kAntDark, Image::Shape::Rounded, 6);
    Dot(a, "AntennaTip", {x, 196}, 34, kAntDark);
  }
  Dot(a, "Abdomen", {-175, 10}, 230, kAnt);
  Dot(a, "Shine", {-215, 60}, 60, {1, 1, 1, 0.25f});
  Dot(a, "Waist", {-60, 0}, 60, kAntDark);
  Dot(a, "Thorax", {15, 5}, 140, kAnt);
  Dot(a, "Head", {165, 50}, 180, kAnt);
  Dot(a, "Eye", {200, 75}, 64, {1, 1, 1, 1});
  Dot(a, "Pupil", {212, 72}, 32, {0.08f, 0.05f, 0.05f, 1});
  Dot(a, "Cheek", {190, 18}, 40, {0.95f, 0.45f, 0.4f, 0.6f});
  ant_ = &a;
  antRect_ = antRect;
}

// A rounded track with a rounded fill whose right edge is the share of the steps done, and the
// status line beneath.
void LoadingView::BuildBar(GameObject& root) {
  // The corner radius of 32 is half the track's height, which makes the ends round. The inner rect
  // is 20 units smaller each way, 760 by 44, hence the fill's radius of 22.
  auto* track = PlaceAt("ProgressBar", root, {0.5f, 0.27f}, {0, 0}, {780, 64});
  auto* trackImage = Paint(track, {0.15f, 0.25f, 0.35f, 0.35f}, Image::Shape::Rounded, 32);
  trackImage->OutlineWidth = 5;
  trackImage->OutlineColor = {1, 1, 1, 0.9f};
  auto* inner = Place("Inner", track->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  // Both x anchors start at 0 with no extra width, so the fill's width comes from AnchorMax.x
  // alone: at 2/11 it is about 138 of the 760 units.
  auto* fill = Place("Fill", inner->GetGameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Paint(fill, {0.99f, 0.66f, 0.2f, 1}, Image::Shape::Rounded, 22);
  fill_ = fill;
  status_ =
      &Write(PlaceAt("Status", root, {0.5f, 0.27f}, {0, -90}, {900, 70}), StatusOf(""), 46, {1, 1, 1, 1}, 4)
           ->GetGameObject();
}

// Compares the two aspect ratios by cross-multiplying, which needs no division. With a 1000 by
// 2000 reference, a 1200 by 2000 screen gives 2,400,000 against 2,000,000 and counts as wide, so
// the height is matched; otherwise the width is. A screen height of zero also falls to the width.
void LoadingView::FitCanvas() {
  auto* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas) return;
  const auto size = Screen::CurrentSize();
  const bool wide =
      size.y > 0 && size.x * canvas->ReferenceResolution.y > size.y * canvas->ReferenceResolution.x;
  canvas->MatchWidthOrHeight = wide ? 1.f : 0.f;
}

// Runs the fit again each time, so a changed screen size is picked up on the next frame. Each part
// is tested for null before use, so a call before Awake only updates the progress.
void LoadingView::Refresh() {
  FitCanvas();
  const auto& trace = BootTrace::Get();
  progress_ = ProgressOf(trace.Steps());
  if (auto* fill = fill_.Get()) {
    fill->AnchorMax.x = progress_;
    // The fill is hidden while nothing is reached, and SetActive is called only when the state has
    // to change.
    if (fill->GetGameObject().ActiveSelf() != (progress_ > 0)) fill->GetGameObject().SetActive(progress_ > 0);
  }
  if (auto* status = status_ ? status_->GetComponent<Text>() : nullptr) {
    std::string line =
        StatusOf(trace.Steps().empty() ? std::string_view{} : trace.Steps().back(), trace.StoppedAt());
    if (status->Value != line) status->Value = std::move(line);
  }
  // The ant hops while the boot works, so a long download does not look like a hang.
  if (auto* ant = antRect_.Get()) {
    // The absolute sine gives a bounce between 0 and 18 units that lands about every 0.79 seconds.
    // Unscaled time keeps it going when the game's time scale is zero. Once a stop reason is set,
    // the ant stands still on the ground.
    const float hop = std::fabs(std::sin(static_cast<float>(Time::UnscaledTime()) * 4.f));
    ant->AnchoredPosition.y = trace.StoppedAt().empty() ? 18.f * hop : 0.f;
  }
}

}  // namespace af
