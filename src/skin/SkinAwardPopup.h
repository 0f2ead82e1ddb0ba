#pragma once
// The dialogs that present what the box game gave: a leader skin (NormalSkinPopup, its model cheers)
// or an item (ItemPopup), each with a 3-D preview, a button to take it and a close button. The opener
// wires both buttons and may run ShowAnimation before closing.
#include <functional>
#include <string>

#include "data/records/SkinRecords.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "skin/SkinPreview.h"
#include "ui/BasePopup.h"

namespace af {

class BaseAnimationPlayer;
class Button;
class RawImage;
class Text;

class SkinAwardPopup : public BasePopup {
 public:
  Ref<Button> GetBtn, CloseBtn;
  Ref<RawImage> _rawImage;
  Ref<Text> _nameText;
  SkinPreview Preview;

  void Build(const std::string& title);
  using BasePopup::Init;
  virtual void Init(const SkinEntity& skin);
  // The normal-skin dialog first plays "Joy" on its model (when it has one); both then wait 1.5
  // seconds and call `callBack`.
  Routine ShowAnimation(std::function<void()> callBack);
  const SkinEntity& Skin() const { return skin_; }

 protected:
  void OnDestroy() override;
  // Whether the model cheers before the wait.
  virtual bool Cheers() const { return false; }
  Ref<BaseAnimationPlayer> _animator;

 private:
  SkinEntity skin_;
};

class NormalSkinPopup : public SkinAwardPopup {
 public:
  void Init(const SkinEntity& skin) override;

 protected:
  bool Cheers() const override { return true; }
};

class ItemPopup : public SkinAwardPopup {};

}  // namespace af
