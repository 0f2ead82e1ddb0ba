#pragma once
// Buying a locked special skin for coins: its price, a live 3-D preview and the buy button, which
// cannot be used without enough coins. The payment and the skin's ownership and wearing are one
// commit, and nothing is given unless the payment went through.
#include <functional>

#include "data/records/SkinRecords.h"
#include "platform/core/Ref.h"
#include "skin/SkinPreview.h"
#include "ui/BasePopup.h"

namespace af {

class Button;
class RawImage;
class Text;
class Transform;

class SpecialSkinPopup : public BasePopup {
 public:
  using OnClick = std::function<void(const SkinEntity&)>;

  Ref<Text> _coinText;
  Ref<Button> _getCoinBtn;
  Ref<RawImage> _rawImage;
  SkinPreview Preview;

  // The skin screen's way in: a popup from its template, without the wallet, set up and shown.
  static SpecialSkinPopup* Open(const SkinEntity& skin, OnClick onClick);
  // Lays the popup out under its template's root (the template's factory calls it).
  void Build();

  using BasePopup::Init;
  void Init(const SkinEntity& skin, OnClick onClick);
  // The buy button's action; false when nothing was bought (button hidden, too few coins, payment
  // refused).
  bool Buy();
  bool IsBought() const { return bought_; }

 protected:
  void OnDestroy() override;

 private:
  SkinEntity skin_;
  OnClick onClick_;
  bool bought_ = false;
};

}  // namespace af
