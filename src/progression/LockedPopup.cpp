/*
 * Shows a title and a short text beside a drawn padlock in the shared field panel frame. Build
 * creates the widgets once and keeps Refs to them; Init fills in the texts and wires the close
 * button, and Hide undoes that and slides the panel away. Init does not slide the panel in: the
 * caller does so through Panel(). The _isOpen flag makes Init and Hide a pair, so new texts are
 * taken only after a Hide.
 */
#include "progression/LockedPopup.h"

#include "ingame/hud/SlidePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FieldPanelWidgets.h"
#include "progression/ProgressionWidgets.h"

namespace af {

namespace w = progression_widgets;

namespace {

// Stops 180 units below the screen's edge: what it shows sits in its upper half.
constexpr Vector2 kSize{820.f, 660.f};

// Builds the lock from overlapping shapes, where later siblings cover earlier ones, so the order
// of the calls matters. The shackle reaches from y -25 to 85 and the hollow from -17 to 61; the
// body then covers everything up to 18, leaving an open arch above it.
void Padlock(Transform& parent, Vector2 at) {
  RectTransform* root = w::Rect("Padlock", &parent, at, {140.f, 160.f});
  Transform& t = root->GetTransform();
  // The shackle: a grey arch, hollowed by a window-coloured inside.
  w::Panel(*w::Rect("Shackle", &t, {0.f, 30.f}, {100.f, 110.f}), {0.55f, 0.57f, 0.62f, 1.f}, 50.f, 5.f);
  w::Panel(*w::Rect("Hollow", &t, {0.f, 22.f}, {52.f, 78.f}), w::kWindow, 26.f);
  w::Panel(*w::Rect("Body", &t, {0.f, -32.f}, {140.f, 100.f}), {1.f, 0.76f, 0.24f, 1.f}, 18.f, 6.f);
  Image* hole = w::Panel(*w::Rect("Keyhole", &t, {0.f, -26.f}, {26.f, 26.f}), w::kOutline, 0.f);
  hole->ImageShape = Image::Shape::Circle;
}

}  // namespace

LockedPopup* LockedPopup::Build(Transform& parent) {
  field_panels::Frame frame =
      field_panels::Build("LockedPopup", parent, kSize, {0.553f, 0.431f, 0.388f, 1.f});
  auto* popup = frame.Rect->GetGameObject().AddComponent<LockedPopup>();
  Transform& t = frame.Rect->GetTransform();
  popup->_slide = Ref<SlidePanel>(frame.Slide);
  popup->_closeBtn = Ref<Button>(frame.Close);
  popup->_title = Ref<Text>(frame.Title);
  Padlock(t, {-200.f, 95.f});
  Text* desc = w::Label("Desc", &t, "", 72.f, w::kOutline, {70.f, 95.f}, {380.f, 120.f});
  desc->Alignment = Text::Align::MiddleLeft;
  popup->_desc = Ref<Text>(desc);
  return popup;
}

void LockedPopup::Init(const std::string& title, const std::string& desc) {
  // While the panel is open a second call is ignored and the texts on show stay.
  if (_isOpen) return;
  _isOpen = true;
  close_.Dispose();
  if (Button* b = _closeBtn.Get()) close_ = b->OnClick().Subscribe([this] { Hide(); });
  if (Text* t = _title.Get()) t->Value = title;
  if (Text* t = _desc.Get()) t->Value = desc;
}

void LockedPopup::Hide() {
  // Cleared before the slide ends, so the panel can be given new texts at once.
  _isOpen = false;
  close_.Dispose();
  if (SlidePanel* slide = _slide.Get()) slide->Hide();
}

}  // namespace af
