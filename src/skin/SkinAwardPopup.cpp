/*
 * Presents a won skin with its name and a preview. Build lays out the dialog, Init places the skin
 * in the preview, and ShowAnimation plays the cheer and then holds before calling back. The
 * preview is released on hide and once more on destruction, for a dialog that was never hidden.
 */
#include "skin/SkinAwardPopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "skin/SkinWidgets.h"
#include "ui/BaseAnimationPlayer.h"

namespace af {

namespace w = skin_widgets;

namespace {
constexpr float kShowSeconds = 1.5f;
}  // namespace

void SkinAwardPopup::Build(const std::string& title) {
  const w::PopupFrame frame = w::BuildPopupFrame(GetTransform(), title, {880.f, 1180.f}, 640.f, 70.f);
  CloseBtn = Ref<Button>(frame.Close);
  _rawImage = Ref<RawImage>(frame.Preview);
  Text* name = w::Label("Name", frame.Window, "", 64.f, w::kBrown, {0.f, -320.f}, {760.f, 90.f});
  _nameText = Ref<Text>(name);
  GetBtn = Ref<Button>(
      w::CaptionButton("GetButton", frame.Window, "Great!", w::kGreen, {0.f, -460.f}, {480.f, 150.f}));
}

void SkinAwardPopup::Init(const SkinEntity& skin) {
  Init();
  skin_ = skin;
  Preview.Init(_rawImage.Get());
  Ref<SkinAwardPopup> self(this);
  Disposables().Add(OnHide().Subscribe([self](const Unit&) {
    if (SkinAwardPopup* p = self.Get()) p->Preview.Release();
  }));
  if (Text* name = _nameText.Get()) name->Value = skin.Name.value_or("");
  Preview.Place(skin);
}

void NormalSkinPopup::Init(const SkinEntity& skin) {
  SkinAwardPopup::Init(skin);
  // The animation player comes from the preview, so the base Init has to place the skin first.
  _animator = Ref<BaseAnimationPlayer>(Preview.Animation());
  if (BaseAnimationPlayer* animation = _animator.Get()) animation->Play("Idle");
}

Routine SkinAwardPopup::ShowAnimation(std::function<void()> callBack) {
  // With no cheer, or no animation player, only the wait of 1.5 seconds comes before the callback,
  // which may be empty.
  if (Cheers())
    if (BaseAnimationPlayer* animation = _animator.Get()) co_await animation->PlayRoutine("Joy", nullptr);
  co_await WaitSeconds(kShowSeconds);
  if (callBack) callBack();
}

void SkinAwardPopup::OnDestroy() {
  Preview.Release();
  BasePopup::OnDestroy();
}

}  // namespace af
