/*
 * Lays out one grid entry once, then fills it each time it is given another skin. Build makes the
 * widgets and keeps refs to those that vary. Init returns them to the owned look, asks the skin
 * service whether the entry is owned, and sets colours, marks and the tap subscription from the
 * answer. Tap relies on the ownership Init stored, so a cell needs a new Init after its entry is
 * unlocked.
 */
#include "skin/SkinCell.h"

#include <string>

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "services/SkinService.h"
#include "services/WordService.h"
#include "skin/SkinWidgets.h"
#include "skin/SpecialSkinPopup.h"
#include "util/ZnUtil.h"

namespace af {

namespace w = skin_widgets;

namespace {

constexpr Vector2 kCellSize{280.f, 260.f};
constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};

Color WordColor(std::string_view key) {
  return ZnUtil::GetColorFromCode(Service::Word().GetWord(key));
}

}  // namespace

SkinCell* SkinCell::Build(Transform& parent, int index) {
  // Indices run left to right, then down: cell 4 is column 1, row 1 and lands at (0, -145). Steps
  // of 310 and 285 against a size of 280 by 260 leave gaps of 30 and 25.
  const int column = index % 3;
  const int row = index / 3;
  RectTransform* rect = w::Rect("SkinCell", &parent, {(column - 1) * 310.f, 140.f - row * 285.f}, kCellSize);
  auto* cell = rect->GetGameObject().AddComponent<SkinCell>();
  Transform* t = &rect->GetTransform();
  Image* frame = w::Fill(*rect, w::kWhite, 40.f, 10.f);
  cell->_outLine = Ref<Image>(frame);
  RectTransform* back = w::Rect("Back", t, {0.f, 0.f}, kCellSize - Vector2(28.f, 28.f));
  // The button sits on the frame's object, so the pictures laid over it let pointer hits through.
  w::Fill(*back, {1.f, 0.98f, 0.93f, 1.f}, 30.f)->RaycastTarget = false;
  RectTransform* thumb = w::Rect("Thumbnail", t, {0.f, 0.f}, {236.f, 236.f});
  auto* image = thumb->GetGameObject().AddComponent<Image>();
  image->PreserveAspect = true;
  image->RaycastTarget = false;
  cell->_skinImage = Ref<Image>(image);
  cell->_skinBtn = Ref<Button>(rect->GetGameObject().AddComponent<Button>());

  Text* question = w::Label("Question", t, "?", 150.f, w::kWhite, {0.f, 0.f}, {200.f, 200.f});
  question->OutlineWidth = 6.f;
  question->OutlineColor = w::kBrown;
  cell->_quetion = Ref<GameObject>(&question->GetGameObject());
  Text* price = w::Label("Price", t, "", 52.f, w::kWhite, {0.f, -95.f}, {240.f, 64.f});
  price->OutlineWidth = 5.f;
  price->OutlineColor = w::kBrown;
  cell->_price = Ref<Text>(price);

  RectTransform* mark = w::Rect("Worn", t, {105.f, 95.f}, {84.f, 84.f});
  Image* markImage = w::Fill(*mark, w::kGreen, 0.f, 6.f);
  markImage->ImageShape = Image::Shape::Circle;
  markImage->OutlineColor = w::kWhite;
  markImage->RaycastTarget = false;
  Text* tick =
      w::Label("Tick", &mark->GetTransform(), "\xE2\x9C\x93", 60.f, w::kWhite, {0.f, 0.f}, {80.f, 80.f});
  tick->Font = "Japanese";
  cell->_selectImage = Ref<GameObject>(&mark->GetGameObject());
  return cell;
}

void SkinCell::Init(const SkinEntity& skin, OnClick onClick) {
  _skin = skin;
  _onClick = std::move(onClick);
  const std::string name = skin.Name.value_or("");
  // An entry without a name gets an empty sprite path, not the bare folder path.
  Image* image = _skinImage.Get();
  if (image)
    image->Sprite = name.empty() ? std::string() : std::string(ResourcesData::SkinThumbPath) + "/" + name;

  // Back to the owned look before the entry decides.
  Button* button = _skinBtn.Get();
  if (button) button->SetInteractable(true);
  if (image) image->TintColor = w::kWhite;
  if (Image* frame = _outLine.Get()) frame->TintColor = w::kWhite;
  // Drops the subscription made for the previous entry, so a reused cell does not answer one tap
  // twice.
  click_.Dispose();
  if (GameObject* mark = _selectImage.Get()) mark->SetActive(false);
  if (GameObject* question = _quetion.Get()) question->SetActive(false);
  if (Text* price = _price.Get()) price->GetGameObject().SetActive(false);

  owned_ = Service::Skin().IsPlayerUnlock(skin.Id);
  // A type that is neither special nor normal takes the item colour.
  const char* outline = skin.SkinType == SkinType::Special  ? "special_skin_thumb_outline_color_code"
                        : skin.SkinType == SkinType::Normal ? "normal_skin_thumb_outline_color_code"
                                                            : "item_thumb_outline_color_code";
  if (Image* frame = _outLine.Get()) frame->OutlineColor = WordColor(outline);
  if (!owned_ && image) image->TintColor = kBlack;
  // A locked special skin keeps its button live, since its tap must still reach Tap and open the
  // purchase.
  if (!owned_ && skin.SkinType != SkinType::Special && button) button->SetInteractable(false);
  if (!owned_ && skin.SkinType == SkinType::Item)
    if (GameObject* question = _quetion.Get()) question->SetActive(true);
  if (!owned_ && skin.SkinType == SkinType::Special)
    if (Text* price = _price.Get()) {
      price->Value = std::to_string(skin.Coin);
      price->GetGameObject().SetActive(true);
    }
  if (button) {
    // The handler checks its Ref, so a tap that comes after the cell is gone does nothing.
    Ref<SkinCell> self(this);
    click_ = button->OnClick().Subscribe([self] {
      if (SkinCell* c = self.Get()) c->Tap();
    });
  }
  if (IsWorn())
    if (GameObject* mark = _selectImage.Get()) mark->SetActive(true);
}

// Compares with both worn ids, the leader skin's and the item's, so two cells can carry the mark
// at once.
bool SkinCell::IsWorn() const {
  auto& player = Service::Player();
  return _skin.Id == player.PlayerSkinId() || _skin.Id == player.PlayerItemId();
}

// Reads the tint Init left on the thumbnail and ignores alpha; without an image the answer is
// false.
bool SkinCell::IsLockedLook() const {
  const Image* image = _skinImage.Get();
  return image && image->TintColor.r == 0.f && image->TintColor.g == 0.f && image->TintColor.b == 0.f;
}

void SkinCell::Tap() {
  if (owned_) {
    if (_onClick) _onClick(_skin);
    return;
  }
  // Only a special skin can be tapped while locked: it is bought, not won.
  if (_skin.SkinType != SkinType::Special) return;
  // The purchase popup gets the same callback that a tap on an owned cell runs.
  SpecialSkinPopup::Open(_skin, _onClick);
}

}  // namespace af
