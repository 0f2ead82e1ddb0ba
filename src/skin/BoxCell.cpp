/*
 * Builds one box of the grid, deals its content and turns a tap into a paid opening. Build
 * assembles the widgets and wires the button to Tap; Init has to follow, to set the content and
 * the owner's callback and to start the delayed sway. Tap runs its guards, pays a key and grants
 * the content inside one player action, and after that marks the box open, plays the burst and
 * calls the owner. Idle and Tap share _isClick, which keeps a late sway from starting on a box
 * that is already open.
 */
#include "skin/BoxCell.h"

#include <cmath>
#include <string>

#include "base/Service.h"
#include "platform/animation/AnimationClips.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/SkinWidgets.h"
#include "ui/BaseAnimationPlayer.h"

namespace af {

namespace w = skin_widgets;

namespace {

constexpr Vector2 kCellSize{250.f, 250.f};
constexpr Color kWood{0.85f, 0.52f, 0.23f, 1.f};
constexpr Color kLid{0.93f, 0.62f, 0.29f, 1.f};
constexpr Color kGold{1.f, 0.8f, 0.15f, 1.f};

// The box model: a body, a lid and a golden band with a lock, animated by its own controller.
BaseAnimationPlayer* BuildBox(Transform& parent) {
  RectTransform* box = w::Rect("Box", &parent, {0.f, -8.f}, {210.f, 200.f});
  // One group over body, lid, band and lock, so a single alpha can fade them together.
  box->GetGameObject().AddComponent<CanvasGroup>();
  RectTransform* body = w::Rect("Body", &box->GetTransform(), {0.f, -30.f}, {200.f, 130.f});
  // The painted parts take no raycasts, which leaves the tap to the button on the cell itself.
  w::Fill(*body, kWood, 22.f, 7.f)->RaycastTarget = false;
  RectTransform* lid = w::Rect("Lid", &box->GetTransform(), {0.f, 55.f}, {214.f, 70.f});
  w::Fill(*lid, kLid, 26.f, 7.f)->RaycastTarget = false;
  RectTransform* band = w::Rect("Band", &box->GetTransform(), {0.f, 0.f}, {44.f, 190.f});
  w::Fill(*band, kGold, 8.f, 5.f)->RaycastTarget = false;
  RectTransform* lock = w::Rect("Lock", &box->GetTransform(), {0.f, 14.f}, {62.f, 62.f});
  Image* lockImage = w::Fill(*lock, kGold, 0.f, 5.f);
  lockImage->ImageShape = Image::Shape::Circle;
  lockImage->RaycastTarget = false;

  // The clips keep a Ref and test it at each call, because they may be called when the box object
  // is gone.
  Ref<GameObject> self(&box->GetGameObject());
  auto* animator = box->GetGameObject().AddComponent<Animator>();
  // Waiting: a soft squash and stretch.
  animator->AddState({"BoxWait@Roop", 1.1f, true,
                      [self](float t) {
                        GameObject* o = self.Get();
                        if (!o) return;
                        // As t goes from 0 to 1 the sine makes one full cycle: at 0.25 the scale
                        // is (1.045, 0.955), at 0.75 it is (0.955, 1.045), and at both ends it is
                        // 1, so the loop joins without a jump.
                        const float s = 0.045f * std::sin(6.2831853f * t);
                        o->GetTransform().SetLocalScale({1.f + s, 1.f - s, 1.f});
                      },
                      0});
  // Opening: the box swells and fades away over what it held.
  const Animator::Clip swell = AnimationClips::Scale(self, Vector3(1.f), Vector3(1.35f), Ease::OutQuad);
  const Animator::Clip fade = AnimationClips::Fade(self, 1.f, 0.f, Ease::InQuad);
  animator->AddState({"BoxOpen", 0.45f, false,
                      [swell, fade](float t) {
                        swell(t);
                        fade(t);
                      },
                      0});
  animator->AddState({"Closed", 0.f, false, [self](float) {
                        if (GameObject* o = self.Get()) o->GetTransform().SetLocalScale(Vector3(1.f));
                      }});
  // The box rests at scale 1 until Idle plays the sway after its random wait.
  animator->SetDefaultState("Closed");
  return box->GetGameObject().AddComponent<BaseAnimationPlayer>();
}

}  // namespace

BoxCell* BoxCell::Build(Transform& parent, Vector2 position) {
  RectTransform* rect = w::Rect("BoxCell", &parent, position, kCellSize);
  Image* back = w::Fill(*rect, {1.f, 0.95f, 0.82f, 1.f}, 36.f, 6.f);
  back->OutlineColor = {0.8f, 0.6f, 0.35f, 1.f};
  auto* cell = rect->GetGameObject().AddComponent<BoxCell>();
  Transform* t = &rect->GetTransform();
  cell->_btn = Ref<Button>(rect->GetGameObject().AddComponent<Button>());

  // What the box holds, under it.
  RectTransform* coinItem = w::Rect("CoinItem", t, {0.f, 0.f}, kCellSize);
  RectTransform* coin = w::Rect("Coin", &coinItem->GetTransform(), {0.f, 30.f}, {110.f, 110.f});
  Image* coinImage = w::Fill(*coin, kGold, 0.f, 8.f);
  coinImage->ImageShape = Image::Shape::Circle;
  coinImage->OutlineColor = {0.78f, 0.54f, 0.f, 1.f};
  coinImage->RaycastTarget = false;
  Text* amount =
      w::Label("Amount", &coinItem->GetTransform(), "", 60.f, w::kWhite, {0.f, -70.f}, {230.f, 80.f});
  amount->OutlineWidth = 5.f;
  amount->OutlineColor = w::kBrown;
  cell->_coin = Ref<Text>(amount);
  cell->_coinItem = Ref<GameObject>(&coinItem->GetGameObject());
  RectTransform* skinItem = w::Rect("SkinItem", t, {0.f, 0.f}, kCellSize);
  RectTransform* picture = w::Rect("SkinImage", &skinItem->GetTransform(), {0.f, 0.f}, {230.f, 230.f});
  auto* raw = picture->GetGameObject().AddComponent<RawImage>();
  raw->RaycastTarget = false;
  cell->_skinImage = Ref<RawImage>(raw);
  cell->_skinItem = Ref<GameObject>(&skinItem->GetGameObject());
  // Both contents stay hidden until Init has chosen one of them.
  coinItem->GetGameObject().SetActive(false);
  skinItem->GetGameObject().SetActive(false);

  // The box comes after both contents in the hierarchy, so it covers them until it fades.
  cell->_animator = Ref<BaseAnimationPlayer>(BuildBox(*t));
  Ref<BoxCell> self(cell);
  cell->Disposables().Add(cell->_btn->OnClick().Subscribe([self] {
    if (BoxCell* c = self.Get()) c->Tap();
  }));
  return cell;
}

void BoxCell::Init(int32_t coin, std::function<void()> onClick, std::optional<SkinEntity> skin,
                   bool isSkinBox) {
  coin_ = coin;
  onClick_ = std::move(onClick);
  skin_ = std::move(skin);
  // Tap reads skin_ on the strength of this flag alone, so the flag must imply that a skin is
  // there. A call with isSkinBox true but no skin therefore makes a coin box.
  isSkinBox_ = isSkinBox && skin_.has_value();
  _isClick = false;
  if (GameObject* item = _skinItem.Get()) item->SetActive(isSkinBox_);
  if (GameObject* item = _coinItem.Get()) item->SetActive(!isSkinBox_);
  if (Text* text = _coin.Get()) text->Value = std::to_string(coin);
  // The boxes start their sway at different moments, so they do not move in step.
  StartRoutine(Idle());
}

Routine BoxCell::Idle() {
  co_await WaitSeconds(Random::Default().Range(0.f, 1.f));
  // The box may have been opened during the wait of up to a second; without this test the sway
  // would replace the opening clip.
  if (_isClick) co_return;
  if (BaseAnimationPlayer* animation = _animator.Get()) animation->Play("BoxWait@Roop");
}

void BoxCell::SetSkin(const std::shared_ptr<RenderTexture>& target) {
  if (RawImage* image = _skinImage.Get()) image->Texture = target;
}

void BoxCell::SetInteractableBtn(bool enable) {
  if (Button* b = _btn.Get()) b->SetInteractable(enable);
}

// A refusal at any guard, or at the payment, returns before _isClick is set, so the same box can
// be tapped again later.
bool BoxCell::Tap() {
  Button* b = _btn.Get();
  if (_isClick || !b || !b->IsInteractableInHierarchy()) return false;
  // Two counts must both allow the opening: CanOpen asks for the keys left in this turn, PayKey
  // charges the player's own keys. A box with no CanOpen set depends on PayKey alone.
  if (CanOpen && !CanOpen()) return false;
  auto& player = Service::Player();
  {
    // The key and what the box gives are one commit: a process that dies in between keeps the key
    // and gives nothing.
    auto opening = player.BeginAction();
    if (!player.PayKey(1)) return false;
    if (isSkinBox_) {
      Service::Skin().CreatePlayerSkin(skin_->Id);
      // A leader skin and an item are worn at once; a special skin is only owned.
      if (skin_->SkinType == SkinType::Item)
        player.SetPlayerItemId(skin_->Id);
      else if (skin_->SkinType == SkinType::Normal)
        player.SetPlayerSkinId(skin_->Id);
    } else {
      // A coin box may hold 0 coins; the key is spent all the same.
      player.AddCoin(coin_);
    }
  }
  // The braces above end the player action first, so the animation and the owner's callback come
  // after the key and the content are settled.
  _isClick = true;
  if (BaseAnimationPlayer* animation = _animator.Get()) animation->Play("BoxOpen");
  // _isClick has to be true by now: the callback leads to SelectBoxPopup::DecreaseKey, which
  // counts the boxes still closed and would otherwise count this one.
  if (onClick_) onClick_();
  return true;
}

}  // namespace af
