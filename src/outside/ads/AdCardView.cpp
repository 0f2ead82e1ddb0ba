/*
 * Builds the advert cards once from plain shapes and texts, then keeps them in step with a
 * DesktopAdNetwork by polling it. Awake runs the builders, which keep references to the parts that
 * change later; Refresh reads the network and writes visibility, countdowns and progress into
 * those parts. Control flows back through the close buttons, whose handlers tell the network to
 * close and leave the cards alone, so a card disappears at the next Refresh that finds its advert
 * over. The network pointer may be null, which hides everything.
 */
#include "outside/ads/AdCardView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/sdk/SecretRedaction.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"
#include "platform/ui/Button.h"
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

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.13f, 0.14f, 0.18f, 1};
const Color kBadge{0.1f, 0.1f, 0.12f, 0.75f};

// Adds the Text to the object that already carries `rect` and returns it, so that a builder can
// keep that object for later updates; fixed labels ignore the result.
Text* Write(RectTransform* rect, std::string value, float size, Color color, std::string font = "LatinBold",
            Text::Align align = Text::Align::MiddleCenter) {
  auto* text = rect->GetGameObject().AddComponent<Text>();
  text->Value = std::move(value);
  text->FontSize = size;
  text->TintColor = color;
  text->Font = std::move(font);
  text->Alignment = align;
  text->BestFit = true;
  return text;
}

// A round "×" button at the top right corner of `parent`.
Button* CloseButton(GameObject& parent, float margin) {
  // Anchors and pivot sit at the corner itself, so the negated margin moves the button inward: a
  // margin of 36 leaves 36 units to the top and right edges.
  auto* rect = Place("Close", parent, {1, 1}, {1, 1}, {1, 1}, {-margin, -margin}, {120, 120});
  auto* image = Paint(rect, kBadge, Image::Shape::Circle);
  image->RaycastTarget = true;
  image->OutlineWidth = 4;
  image->OutlineColor = {1, 1, 1, 0.85f};
  // The two bytes are the UTF-8 form of U+00D7, which keeps the string independent of the source
  // file's encoding.
  Write(Fill("Cross", rect->GetGameObject()), "\xC3\x97", 84, kWhite);
  auto* button = rect->GetGameObject().AddComponent<Button>();
  button->TargetGraphic = image;
  return button;
}

// Touches the object only on a change, because Refresh calls this every frame. A null object is
// skipped, which the debugger card relies on in release builds, where it is not built.
void SetShown(GameObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Null both for an empty reference and for an object without a Text, so callers need one check for
// either case.
Text* TextOn(const Ref<GameObject>& object) {
  return object ? object->GetComponent<Text>() : nullptr;
}

// An equal value is not written again: a countdown polled every frame changes its Text about once
// a second.
void SetText(const Ref<GameObject>& object, const std::string& value) {
  if (auto* t = TextOn(object); t && t->Value != value) t->Value = value;
}

std::string TextOf(const Ref<GameObject>& object) {
  const Text* t = TextOn(object);
  return t ? t->Value : std::string();
}

// The countdown as the player reads it: whole seconds, rounded up, never 0 while it still runs.
int WholeSeconds(float remaining) {
  // Taking 0.001 off first absorbs float noise: 4.0005 reads 4, not 5, while 4.2 reads 5. At 0 the
  // ceiling gives 0 and the lower bound lifts it to 1.
  return std::max(1, static_cast<int>(std::ceil(remaining - 1e-3f)));
}

}  // namespace

AdCardView* AdCardView::Create(DesktopAdNetwork& network) {
  auto* object = GameObject::Create("AdCardView");
  World::Get().DontDestroyOnLoad(*object);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SortOrder = kSortOrder;
  object->AddComponent<RectTransform>()->StretchToParent();
  auto* view = object->AddComponent<AdCardView>();
  // Works whether or not the view is awake by now: if it is, this call's Refresh draws the network
  // at once; if not, Refresh returns early and the one at the end of Awake does the work.
  view->SetNetwork(&network);
  return view;
}

// Null is allowed: the Refresh hides all the cards, and later presses on a close button do
// nothing.
void AdCardView::SetNetwork(DesktopAdNetwork* network) {
  network_ = network;
  Refresh();
}

// An index outside 0 to 5 gives an empty string, and so does a valid one in a release build, where
// the line references stay empty.
std::string AdCardView::DebugLineText(int index) const {
  return index >= 0 && index < kDebugLines ? TextOf(debugLines_[index]) : std::string();
}

// Keeps its last number after the countdown is hidden, since Refresh stops writing it once the
// card can be closed.
std::string AdCardView::InterstitialCountdownText() const {
  return TextOf(interstitialSeconds_);
}
std::string AdCardView::VideoCountdownText() const {
  return TextOf(videoCountdown_);
}

// Reads the bar itself rather than the network, so it is as fresh as the last Refresh; 0 before
// the bar exists.
float AdCardView::VideoPlayedShare() const {
  const Image* played = videoProgress_ ? videoProgress_->GetComponent<Image>() : nullptr;
  return played ? played->FillAmount : 0.f;
}

void AdCardView::Awake() {
  GameObject& root = GetGameObject();
  BuildBanner(root);
  BuildInterstitial(root);
  BuildVideo(root);
#if !defined(ANTFEAST_RELEASE_BUILD)
  // The call needs the same condition as the definition of BuildDebug, which release builds
  // compile without.
  BuildDebug(root);
#endif
  // Has to follow the builders: it gives each card its first visibility, and it returns at once
  // while interstitial_ is empty.
  Refresh();
}

// A white strip across the bottom with an "Ad" badge and the word the player expects there.
void AdCardView::BuildBanner(GameObject& root) {
  auto* strip = Place("Banner", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
  // The strip is part of the screen the game cannot use: presses on it stop there.
  Paint(strip, {0.97f, 0.97f, 0.95f, 1})->RaycastTarget = true;
  GameObject& s = strip->GetGameObject();
  Paint(Place("Rule", s, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4}), {0.75f, 0.75f, 0.78f, 1});
  auto* badge = Place("AdBadge", s, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {84, 56});
  Paint(badge, {0.98f, 0.73f, 0.15f, 1}, Image::Shape::Rounded, 12);
  Write(Fill("Label", badge->GetGameObject()), "Ad", 36, kInk);
  // The area is 240 narrower than the strip and shifted right by 40, so it starts at 160, clear of
  // the badge that ends at 28 + 84 = 112.
  Write(Place("Text", s, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-240, -30}), "Advertisement", 56,
        {0.35f, 0.36f, 0.4f, 1}, "LatinBold", Text::Align::MiddleCenter);
  banner_ = &s;
}

// A full-screen card with a made-up soda advert: the bottle, the sun and bubbles are plain shapes.
void AdCardView::BuildInterstitial(GameObject& root) {
  auto* backdrop = Fill("Interstitial", root);
  // The backdrop takes the presses that miss the close button, so they do not reach the game under
  // the card.
  Paint(backdrop, {0.02f, 0.03f, 0.08f, 0.85f})->RaycastTarget = true;
  GameObject& b = backdrop->GetGameObject();
  auto* card = Fill("Card", b, 40);
  Paint(card, {1.f, 0.96f, 0.88f, 1}, Image::Shape::Rounded, 48);
  GameObject& c = card->GetGameObject();

  auto* ad = Place("AdBadge", c, {0, 1}, {0, 1}, {0, 1}, {40, -48}, {96, 60});
  Paint(ad, {0.98f, 0.73f, 0.15f, 1}, Image::Shape::Rounded, 14);
  Write(Fill("Label", ad->GetGameObject()), "Ad", 38, kInk);

  Write(Place("Title", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {-120, 190}), "Sunny Berry Fizz", 120,
        {0.86f, 0.2f, 0.33f, 1});
  Write(Place("Tagline", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -360}, {-160, 80}),
        "The sparkling drink for busy ants", 50, {0.4f, 0.3f, 0.3f, 1}, "Latin");

  auto* art = Place("Illustration", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {820, 860});
  Paint(art, {0.55f, 0.82f, 0.97f, 1}, Image::Shape::Rounded, 40);
  GameObject& a = art->GetGameObject();
  Paint(PlaceAt("Sun", a, {0.8f, 0.82f}, {0, 0}, {200, 200}), {1.f, 0.84f, 0.25f, 1}, Image::Shape::Circle);
  Paint(Place("Ground", a, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200}), {0.45f, 0.78f, 0.35f, 1},
        Image::Shape::Rounded, 40);
  // The bottle: body, shoulder, neck and cap, with a label band across the body.
  Paint(PlaceAt("Body", a, {0.42f, 0.42f}, {0, 0}, {300, 420}), {0.86f, 0.2f, 0.33f, 1},
        Image::Shape::Rounded, 70);
  // The bottle's parts share one anchor and differ in their vertical offset, so moving the bottle
  // means changing that anchor in each of them. Neighbours overlap to leave no gap: body and
  // shoulder are 230 apart, while their half heights add up to 210 + 60 = 270.
  Paint(PlaceAt("Shoulder", a, {0.42f, 0.42f}, {0, 230}, {200, 120}), {0.86f, 0.2f, 0.33f, 1},
        Image::Shape::Rounded, 50);
  Paint(PlaceAt("Neck", a, {0.42f, 0.42f}, {0, 310}, {100, 110}), {0.86f, 0.2f, 0.33f, 1},
        Image::Shape::Rounded, 20);
  Paint(PlaceAt("Cap", a, {0.42f, 0.42f}, {0, 370}, {130, 46}), {0.98f, 0.73f, 0.15f, 1},
        Image::Shape::Rounded, 12);
  Paint(PlaceAt("Band", a, {0.42f, 0.42f}, {0, 10}, {300, 120}), kWhite);
  Paint(PlaceAt("Berry", a, {0.42f, 0.42f}, {0, 10}, {90, 90}), {0.5f, 0.15f, 0.55f, 1},
        Image::Shape::Circle);
  // Each entry holds x and y as fractions of the illustration, then the diameter. The first names
  // std::tuple, which gives the other braced entries their type.
  for (auto [x, y, d] :
       {std::tuple{0.75f, 0.5f, 70.f}, {0.82f, 0.38f, 44.f}, {0.7f, 0.3f, 56.f}, {0.15f, 0.7f, 60.f}}) {
    auto* bubble =
        Paint(PlaceAt("Bubble", a, {x, y}, {0, 0}, {d, d}), {1, 1, 1, 0.55f}, Image::Shape::Circle);
    bubble->OutlineWidth = 5;
    bubble->OutlineColor = {1, 1, 1, 0.9f};
  }

  // Part of the picture: it gets no Button, which leaves the close button as the card's one
  // control.
  auto* install = Place("Install", c, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {620, 150});
  Paint(install, {0.2f, 0.68f, 0.33f, 1}, Image::Shape::Rounded, 75);
  Write(Fill("Label", install->GetGameObject()), "Get it now", 64, kWhite);

  // Same corner, margin and size as the close button below, because the two take turns in one
  // spot; change them together.
  auto* badge = Place("Countdown", c, {1, 1}, {1, 1}, {1, 1}, {-36, -36}, {120, 120});
  Paint(badge, kBadge, Image::Shape::Circle);
  interstitialSeconds_ = &Write(Fill("Seconds", badge->GetGameObject()), "", 60, kWhite)->GetGameObject();
  interstitialCountdown_ = &badge->GetGameObject();
  interstitialClose_ = CloseButton(c, 36);
  // The handler captures `this`, so the subscription goes into the component's own disposables. It
  // reads network_ at the press, so a network set later is the one that gets the call.
  Disposables().Add(interstitialClose_->OnClick().Subscribe([this] {
    if (network_) network_->CloseShownAdvert();
  }));
  // Refresh also takes this reference as the sign that the view is built; left unset, it would
  // stop updates of the other cards too.
  interstitial_ = &b;
}

// A dark screen with a game trailer's still frame, the time to the reward and a close that forfeits it.
void AdCardView::BuildVideo(GameObject& root) {
  auto* screen = Fill("Video", root);
  Paint(screen, {0.05f, 0.05f, 0.07f, 1})->RaycastTarget = true;
  GameObject& v = screen->GetGameObject();

  auto* frame = Place("Frame", v, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-80, 1100});
  Paint(frame, {0.36f, 0.25f, 0.62f, 1}, Image::Shape::Rounded, 36);
  GameObject& f = frame->GetGameObject();
  Write(Place("Title", f, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 150}), "Block Tower Blast!", 100,
        kWhite);
  const Color blocks[] = {{0.98f, 0.45f, 0.3f, 1},
                          {0.98f, 0.8f, 0.2f, 1},
                          {0.35f, 0.8f, 0.45f, 1},
                          {0.3f, 0.65f, 0.98f, 1},
                          {0.95f, 0.4f, 0.7f, 1}};
  int i = 0;
  // A pyramid of ten blocks, 4 + 3 + 2 + 1 from the bottom up. `i` runs on across the rows, so the
  // second row starts with i = 4, the fifth colour, and the third with i = 7, the third colour.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col <= 3 - row; ++col, ++i) {
      // Centres each row on the frame: the bottom row lands at -255, -85, 85 and 255, the next at
      // -170, 0 and 170. A step of 170 with blocks of 156 leaves gaps of 14.
      const float x = (col - (3 - row) * 0.5f) * 170.f;
      Paint(PlaceAt("Block", f, {0.5f, 0.08f}, {x, 85.f + row * 170.f}, {156, 156}), blocks[i % 5],
            Image::Shape::Rounded, 24);
    }

  auto* top = Place("Bar", v, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
  // The text ends 200 units before the right edge, which leaves room for the close button that
  // spans 160 to 40 units from it.
  videoCountdown_ =
      &Write(Place("Countdown", top->GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {60, 0}, {-260, -40}), "",
             60, kWhite, "LatinBold", Text::Align::MiddleLeft)
           ->GetGameObject();
  // Unlike the interstitial's, this button has no waiting time: Refresh does not switch it
  // separately, so it is there as long as the card is.
  videoClose_ = CloseButton(top->GetGameObject(), 40);
  Disposables().Add(videoClose_->OnClick().Subscribe([this] {
    if (network_) network_->CloseShownAdvert();
  }));

  auto* track = Place("Progress", v, {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-120, 24});
  Paint(track, {1, 1, 1, 0.2f}, Image::Shape::Rounded, 12);
  // Fills the whole track; the share played is shown through FillAmount, not by resizing the
  // object.
  auto* played = Paint(Fill("Played", track->GetGameObject()), {0.98f, 0.8f, 0.2f, 1});
  played->FillAmount = 0;
  videoProgress_ = &played->GetGameObject();
  video_ = &v;
}

#if !defined(ANTFEAST_RELEASE_BUILD)
// The diagnostics card of development builds: where the network stands and what each ad unit has
// loaded. Release builds have none.
void AdCardView::BuildDebug(GameObject& root) {
  auto* shade = Fill("Debugger", root);
  Paint(shade, {0, 0, 0, 0.5f})->RaycastTarget = true;
  GameObject& d = shade->GetGameObject();
  auto* card = PlaceAt("Card", d, {0.5f, 0.5f}, {0, 0}, {960, 1000});
  auto* panel = Paint(card, kWhite, Image::Shape::Rounded, 36);
  panel->OutlineWidth = 6;
  panel->OutlineColor = {0.3f, 0.45f, 0.9f, 1};
  GameObject& c = card->GetGameObject();
  Write(Place("Title", c, {0, 1}, {1, 1}, {0, 1}, {50, -50}, {-240, 110}), "Mediation debugger", 64, kInk,
        "LatinBold", Text::Align::MiddleLeft);
  for (int line = 0; line < kDebugLines; ++line) {
    // Rows are 100 high and 120 apart, so the sixth ends at 200 + 5 * 120 + 100 = 900 of the
    // card's 1000 units. A seventh would end at 1020, so raising kDebugLines needs a taller card.
    auto* rect = Place("Line", c, {0, 1}, {1, 1}, {0, 1}, {50, -200.f - line * 120.f}, {-100, 100});
    debugLines_[line] = &Write(rect, "", 42, kInk, "Latin", Text::Align::MiddleLeft)->GetGameObject();
  }
  debugClose_ = CloseButton(c, 30);
  // The debugger is closed by a call of its own, separate from the one that ends an advert.
  Disposables().Add(debugClose_->OnClick().Subscribe([this] {
    if (network_) network_->CloseMediationDebugger();
  }));
  debug_ = &d;
}
#endif

// The whole reference canvas always fits: a screen wider than the reference matches its height,
// a narrower one its width.
void AdCardView::FitCanvas() {
  // Runs with every Refresh, so the scaling follows a window that is resized while the game runs.
  auto* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas) return;
  const auto size = Screen::CurrentSize();
  // Compares the aspect ratios by cross-multiplying, which avoids a division. For a reference of
  // 1000 x 2000, a 1500 x 2000 screen gives 3,000,000 > 2,000,000 and is wide. A height of 0
  // counts as narrow.
  const bool wide =
      size.y > 0 && size.x * canvas->ReferenceResolution.y > size.y * canvas->ReferenceResolution.x;
  canvas->MatchWidthOrHeight = wide ? 1.f : 0.f;
}

void AdCardView::Refresh() {
  if (!interstitial_) return;  // not awake yet
  FitCanvas();
  const DesktopAdNetwork* n = network_;
  // Visibility is settled before the null return below, so that taking the network away also hides
  // what was on screen.
  SetShown(banner_.Get(), n && n->IsBannerShown());
  SetShown(interstitial_.Get(), n && n->IsInterstitialShown());
  SetShown(video_.Get(), n && n->IsVideoShown());
  SetShown(debug_.Get(), n && n->IsDebuggerShown());
  if (!n) return;

  if (n->IsInterstitialShown()) {
    const bool closable = n->IsInterstitialClosable();
    SetShown(interstitialCountdown_.Get(), !closable);
    if (auto* close = interstitialClose_.Get()) SetShown(&close->GetGameObject(), closable);
    // Written only while the wait lasts; once the card is closable the number is hidden and has
    // nothing to tell.
    if (!closable) SetText(interstitialSeconds_, std::to_string(WholeSeconds(n->CountdownRemaining())));
  }
  if (n->IsVideoShown()) {
    const float remaining = n->CountdownRemaining();
    SetText(videoCountdown_, "Reward in " + std::to_string(WholeSeconds(remaining)) + " s");
    // The total length is elapsed plus remaining time: 6 s shown with 24 s left fills 6 / 30 = 0.2
    // of the bar. A total of 0 counts as fully played, which keeps the division off zero.
    const float length = n->ShownSeconds() + remaining;
    if (auto* played = videoProgress_ ? videoProgress_->GetComponent<Image>() : nullptr)
      played->FillAmount = length > 0 ? n->ShownSeconds() / length : 1.f;
  }
#if !defined(ANTFEAST_RELEASE_BUILD)
  if (n->IsDebuggerShown()) {
    // Starts out empty at each pass, so rows without an ad unit are blanked instead of keeping an
    // older text.
    std::string lines[kDebugLines];
    lines[0] = std::string("Network: ") + (n->IsInitialized() ? "started" : "not started");
    // The key is a secret: the card shows only enough of it to tell which one the build has.
    lines[1] = "SDK key: " + (n->SdkKey().empty() ? std::string("(none)") : RedactSecret(n->SdkKey()));
    lines[2] = std::string("User consent: ") + (n->HasUserConsent() ? "yes" : "no");
    const auto units = n->AdUnits();
    // The first three rows are taken, so with six rows the units 0 to 2 fit and further ones are
    // left out.
    for (size_t u = 0; u < units.size() && u + 3 < kDebugLines; ++u)
      lines[u + 3] = units[u].Format + "  " + (units[u].Unit.empty() ? "(no unit)" : units[u].Unit) + "  " +
                     units[u].State;
    for (int line = 0; line < kDebugLines; ++line) SetText(debugLines_[line], lines[line]);
  }
#endif
}

}  // namespace af
