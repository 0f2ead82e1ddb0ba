/*
 * Runs the box game in turns of three keys. Build creates the widgets; Init shuffles the coin
 * rows, picks the skin's box and gives each cell its content, its CanOpen guard and its callback.
 * An opened box leads to DecreaseKey, which puts out a key light and, at zero, locks the boxes and
 * fades in the buttons. RetryKey shows a video whose success refills the turn through ResetKey and
 * unlocks the closed boxes. _keyCount is the turn's count only; the player's stored keys are paid
 * by BoxCell and topped up by RetryKey.
 */
#include "skin/SelectBoxPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlayerService.h"
#include "skin/BoxCell.h"
#include "skin/SkinWidgets.h"
#include "ui/KeyCell.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace w = skin_widgets;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr Color kKeyOff{0.17f, 0.18f, 0.23f, 0.8f};
constexpr Color kKeyOn{1.f, 0.84f, 0.29f, 1.f};

KeyCell* BuildKeyCell(Transform& parent, float x) {
  RectTransform* slot = w::Rect("KeyCell", &parent, {x, 0.f}, {110.f, 110.f});
  Image* ring = w::Fill(*slot, kKeyOff, 0.f, 6.f);
  ring->ImageShape = Image::Shape::Circle;
  ring->OutlineColor = {1.f, 1.f, 1.f, 0.4f};
  ring->RaycastTarget = false;
  RectTransform* on = w::Rect("On", &slot->GetTransform(), {0.f, 0.f}, {86.f, 86.f});
  Image* lit = w::Fill(*on, kKeyOn, 0.f, 8.f);
  lit->ImageShape = Image::Shape::Circle;
  lit->OutlineColor = {0.79f, 0.54f, 0.f, 1.f};
  lit->RaycastTarget = false;
  auto* cell = slot->GetGameObject().AddComponent<KeyCell>();
  cell->_onKey = Ref<GameObject>(&on->GetGameObject());
  return cell;
}

}  // namespace

void SelectBoxPopup::Build() {
  const w::PopupFrame frame =
      w::BuildPopupFrame(GetTransform(), "Treasure boxes", {1000.f, 1640.f}, 340.f, 520.f);
  // Below the wallet, which stays up over the game.
  if (auto* window = frame.Window->GetGameObject().GetComponent<RectTransform>())
    window->AnchoredPosition.y = -110.f;
  // The popup closes only through the button group once the keys are spent.
  if (frame.Close) frame.Close->GetGameObject().SetActive(false);
  _rawImage = Ref<RawImage>(frame.Preview);
  RectTransform* coin = w::Rect("CoinImage", frame.Window, {0.f, 520.f}, {260.f, 260.f});
  Image* coinImage = w::Fill(*coin, {1.f, 0.8f, 0.15f, 1.f}, 0.f, 12.f);
  coinImage->ImageShape = Image::Shape::Circle;
  coinImage->OutlineColor = {0.78f, 0.54f, 0.f, 1.f};
  coinImage->RaycastTarget = false;
  _coinImage = Ref<GameObject>(&coin->GetGameObject());
  coin->GetGameObject().SetActive(false);

  RectTransform* keys = w::Rect("Keys", frame.Window, {0.f, 290.f}, {420.f, 120.f});
  for (int i = 0; i < 3; ++i) _keyCells.emplace_back(BuildKeyCell(keys->GetTransform(), (i - 1) * 130.f));
  // Three rows of three, filled left to right and top to bottom: box 5 is in column 2 of row 1, at
  // x = 280 and y = 110 - 270 = -160.
  for (int i = 0; i < 9; ++i) {
    const float x = static_cast<float>(i % 3 - 1) * 280.f;
    const float y = 110.f - static_cast<float>(i / 3) * 270.f;
    _boxCells.emplace_back(BoxCell::Build(*frame.Window, {x, y}));
  }
  _message = Ref<Text>(w::Label("Message", frame.Window, "", 52.f, w::kBrown, {0.f, 0.f}, {900.f, 300.f}));
  _message->GetGameObject().SetActive(false);

  RectTransform* group = w::Rect("ButtonGroup", frame.Window, {0.f, -700.f}, {940.f, 150.f});
  _btnGroup = Ref<CanvasGroup>(group->GetGameObject().AddComponent<CanvasGroup>());
  Button* retry = w::CaptionButton("RetryKeyButton", &group->GetTransform(), "\xE2\x96\xB6 +3 keys",
                                   w::kPurple, {-230.f, 0.f}, {420.f, 140.f});
  _retryKeyBtn = Ref<Button>(retry);
  _retryCaption = Ref<Text>(w::CaptionOf(*retry));
  CloseBtn = Ref<Button>(w::CaptionButton("CloseButton", &group->GetTransform(), "Close", w::kRed,
                                          {230.f, 0.f}, {420.f, 140.f}));
  // The base popup's own close field gets this button too, as the frame's close button was
  // switched off above.
  _closeBtn = CloseBtn;
  group->GetGameObject().SetActive(false);
}

// Build must have run, since the cells, key lights and message used here come from it. On false
// the popup is still usable, but only to read the message and close.
bool SelectBoxPopup::Init(std::optional<SkinEntity> skin) {
  Init();
  skin_ = std::move(skin);
  _keyCount = 3;
  _retryCount = 0;
  for (auto& key : _keyCells)
    if (KeyCell* k = key.Get()) k->ShowOnKey();
  Ref<SelectBoxPopup> self(this);
  Disposables().Add(OnHide().Subscribe([self](const Unit&) {
    if (SelectBoxPopup* p = self.Get()) p->Preview.Release();
  }));

  // Every row's amount under a fresh random key, sorted by it: a new order each game.
  auto& random = Random::Default();
  std::vector<std::pair<float, int32_t>> keyed;
  // For example, rows of 10, 20 and 30 coins under the keys 0.7, 0.1 and 0.4 come out as 20, 30,
  // 10.
  for (const BoxCoinEntity& row : GD::M().BoxCoinList) keyed.emplace_back(random.Value(), row.Coin);
  const int boxes = std::min<int>(_boxCount, static_cast<int>(_boxCells.size()));
  // This check also guards the loop below, which takes up to one row per box without testing the
  // range.
  if (static_cast<int>(keyed.size()) < kMinimumBoxRows || boxes < _boxCount) {
    Log::Error("box game: the box table has " + std::to_string(keyed.size()) + " rows; it needs at least " +
               std::to_string(kMinimumBoxRows));
    dealt_ = false;
    for (auto& cell : _boxCells)
      if (BoxCell* c = cell.Get()) c->GetGameObject().SetActive(false);
    if (Text* message = _message.Get()) {
      message->Value = "The boxes cannot be opened right now.";
      message->GetGameObject().SetActive(true);
    }
    if (GameObject* coin = _coinImage.Get()) coin->SetActive(true);
    if (RawImage* raw = _rawImage.Get()) raw->GetGameObject().SetActive(false);
    if (Button* retry = _retryKeyBtn.Get()) retry->GetGameObject().SetActive(false);
    // No key will be spent, so DecreaseKey never fades the group in; it is shown at once, with the
    // retry button already hidden.
    if (CanvasGroup* group = _btnGroup.Get()) group->GetGameObject().SetActive(true);
    return false;
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  // The skin box is known by its place, so a coin amount of 0 stays a coin box.
  const int skinSlot = skin_ ? random.Range(0, _boxCount - 1) : -1;
  if (skin_) {
    // The preview has to be set up before the dealing loop, which passes its target to the skin
    // box.
    Preview.Init(_rawImage.Get());
    GenerateSkin(*skin_);
  } else {
    if (RawImage* raw = _rawImage.Get()) raw->GetGameObject().SetActive(false);
    // The frame around the preview goes as well, and the coin image stands in for it.
    if (Transform* well = _rawImage ? _rawImage->GetTransform().Parent() : nullptr)
      well->GetGameObject().SetActive(false);
    if (GameObject* coin = _coinImage.Get()) coin->SetActive(true);
  }
  size_t next = 0;
  for (int i = 0; i < boxes; ++i) {
    BoxCell* cell = _boxCells[static_cast<size_t>(i)].Get();
    if (!cell) continue;
    const bool isSkin = i == skinSlot;
    // next moves on only for coin boxes. With nine rows and the skin in slot 4, boxes 0 to 3 take
    // amounts 0 to 3, boxes 5 to 8 take amounts 4 to 7, and amount 8 is left out of this game.
    const int32_t coin = isSkin ? 0 : keyed[next++].second;
    // The guard also answers false when the popup is gone, so a leftover cell cannot charge a key.
    cell->CanOpen = [self] {
      SelectBoxPopup* p = self.Get();
      return p && p->_keyCount > 0;
    };
    Ref<BoxCell> cellRef(cell);
    cell->Init(
        coin,
        [self, cellRef] {
          SelectBoxPopup* p = self.Get();
          if (!p) return;
          p->DecreaseKey();
          if (BoxCell* c = cellRef.Get(); c && p->OnBoxOpened) p->OnBoxOpened(*c);
        },
        skin_, isSkin);
    if (isSkin) {
      cell->SetSkin(Preview.Target());
      Preview.Show(cell->_skinImage.Get());
    }
  }
  if (Button* retry = _retryKeyBtn.Get())
    Disposables().Add(retry->OnClick().Subscribe([self] {
      if (SelectBoxPopup* p = self.Get()) p->RetryKey();
    }));
  dealt_ = true;
  return true;
}

void SelectBoxPopup::GenerateSkin(const SkinEntity& skin) {
  Preview.Place(skin);
}

void SelectBoxPopup::DecreaseKey() {
  if (_keyCount <= 0) return;
  _keyCount -= 1;
  // The count after the subtraction is the index of the light to put out: going from 3 to 2 turns
  // off _keyCells[2], the rightmost, then 1, then 0.
  if (_keyCount < static_cast<int32_t>(_keyCells.size()))
    if (KeyCell* key = _keyCells[static_cast<size_t>(_keyCount)].Get()) key->HideOnKey();
  if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
  if (_keyCount > 0) return;
  // No further retry after the second, nor once every box is open.
  bool closedLeft = false;
  for (auto& cell : _boxCells)
    if (BoxCell* c = cell.Get(); c && c->GetGameObject().ActiveSelf() && !c->_isClick) closedLeft = true;
  // The first turn and two retries give 3 + 3 + 3 = 9 keys, one for each box.
  if (_retryCount >= 2 || !closedLeft)
    if (Button* retry = _retryKeyBtn.Get()) retry->GetGameObject().SetActive(false);
  // The boxes are locked before the buttons appear; a granted retry unlocks them again.
  SetAllBoxCellInteractable(false);
  FadeButtons(true);
}

void SelectBoxPopup::ResetKey() {
  _keyCount = 3;
  _retryCount += 1;
  for (auto& key : _keyCells)
    if (KeyCell* k = key.Get()) k->ShowOnKey();
}

void SelectBoxPopup::SetAllBoxCellInteractable(bool enable) {
  // An opened box stays locked even when the others are enabled for a new turn.
  for (auto& cell : _boxCells)
    if (BoxCell* c = cell.Get()) c->SetInteractableBtn(enable && !c->_isClick);
}

void SelectBoxPopup::RetryKey() {
  Button* retry = _retryKeyBtn.Get();
  // A retry needs dealt boxes, no video under way, a turn that is fully spent, fewer than two
  // retries so far and a visible button. The _keyCount test also stops a tap made while the
  // buttons are still fading out after a grant.
  if (!dealt_ || retryPending_ || _keyCount > 0 || _retryCount >= 2 || !retry ||
      !retry->GetGameObject().ActiveInHierarchy())
    return;
  // Raised before the call: if the answer came at once, the success handler would find the flag
  // down and drop the grant.
  retryPending_ = true;
  Ref<SelectBoxPopup> self(this);
  Service::Ad().ShowRewardVideoAd(
      [self] {
        SelectBoxPopup* p = self.Get();
        // One success, one grant: a second report of the same video gives nothing.
        if (!p || !p->retryPending_) return;
        p->retryPending_ = false;
        // Both counts must grow together: a box pays from the player's keys, while CanOpen looks
        // at the turn's count that ResetKey refills.
        Service::Player().AddKey(3);
        p->ResetKey();
        p->SetAllBoxCellInteractable(true);
        Service::Analytics().SendRewardType(RewardType::TreasureKey);
        p->FadeButtons(false);
      },
      [self] {
        // Keys, retry count and buttons stay as they were, so the player can ask for the video
        // again.
        if (SelectBoxPopup* p = self.Get()) p->retryPending_ = false;
      });
}

void SelectBoxPopup::FadeButtons(bool in) {
  CanvasGroup* group = _btnGroup.Get();
  if (!group) return;
  // An earlier fade is stopped first; a fade-out left running would work against the new fade and
  // could switch the group off at its end.
  fade_.Kill();
  group->GetGameObject().SetActive(true);
  Ref<CanvasGroup> ref(group);
  // A fade-in starts from 0, while a fade-out starts from whatever alpha the group has, so
  // interrupting a fade causes no jump.
  if (in) group->Alpha = 0.f;
  fade_ = DOFade([ref] { return Color(1.f, 1.f, 1.f, ref ? ref->Alpha : 0.f); },
                 [ref](Color c) {
                   if (ref) ref->Alpha = c.a;
                 },
                 in ? 1.f : 0.f, kFadeSeconds)
              .SetTarget(group->GetGameObject().Life());
  // The group is switched off only when the fade-out is complete, or it would vanish at once.
  if (!in)
    fade_.OnComplete([ref] {
      if (CanvasGroup* g = ref.Get()) g->GetGameObject().SetActive(false);
    });
}

void SelectBoxPopup::OnDestroy() {
  fade_.Kill();
  // The hide handler may have released the preview already; this call covers a popup destroyed
  // without being hidden.
  Preview.Release();
  BasePopup::OnDestroy();
}

}  // namespace af
