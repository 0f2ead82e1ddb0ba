/*
 * Keeps the wallet panel's coin text in step with the player's coins, counting up after a gain and
 * dropping at once after a loss. Update compares the balance with _target, the last one it saw; a
 * rise launches flying coins, a floating number and a swelling wallet, while _shown waits out the
 * flight and then climbs to _target. Diamonds are written without a count. Update does nothing
 * until Start has taken the opening balance.
 */
#include "ingame/hud/WalletCounter.h"

#include <algorithm>
#include <cmath>

#include "base/Service.h"
#include "ingame/hud/FloatingNumbers.h"
#include "ingame/hud/HudWidgets.h"
#include "ingame/hud/NumberFormat.h"
#include "ingame/hud/ScreenAnchor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlayerService.h"
#include "ui/WalletPanel.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

// Looked up on each call and not kept, so callers must expect null whenever there is no popup
// manager or wallet.
WalletPanel* Wallet() {
  ZnPopupManager* popups = ZnPopupManager::Instance();
  return popups ? popups->Wallet() : nullptr;
}

}  // namespace

void WalletCounter::Start() {
  // Starting from the present balance keeps coins already owned from being celebrated as a gain.
  _target = Service::Player().Coin();
  _shown = static_cast<double>(_target);
  _started = true;
  Refresh();
}

void WalletCounter::Update() {
  if (!_started) return;
  const int64_t coin = Service::Player().Coin();
  if (coin != _target) {
    if (coin > _target) {
      const int64_t gain = coin - _target;
      // One coin, plus one for each full ten gained, up to kMaxFlyingCoins: a gain of 25 asks for
      // 3.
      FlyCoins(static_cast<int>(std::min<int64_t>(kMaxFlyingCoins, 1 + gain / 10)));
      _countDelay = kFlightTime;
      if (auto* numbers = GetGameObject().GetComponent<FloatingNumbers>()) numbers->ShowCoins(gain);
      BumpWallet();
    } else {
      // Spending is not celebrated: the counter drops at once.
      _shown = static_cast<double>(coin);
    }
    _target = coin;
    // Set once per change, so that the whole gap, including any part of an earlier gain not yet
    // counted, closes in kCountTime. The floor of one coin per second keeps a small gain moving.
    _rate = std::max(1.0, (static_cast<double>(_target) - _shown) / kCountTime);
  }
  const float dt = Time::UnscaledDeltaTime();
  // A new gain sets this wait again, so the count pauses until the latest flight time has passed.
  if (_countDelay > 0) {
    _countDelay -= dt;
  } else if (_shown < static_cast<double>(_target)) {
    // The minimum stops a long frame from carrying the count past the real balance.
    _shown = std::min(static_cast<double>(_target), _shown + _rate * dt);
  }
  Refresh();
}

// The wallet swells once as the coins land in it.
void WalletCounter::BumpWallet() {
  WalletPanel* wallet = Wallet();
  if (!wallet || !wallet->IsShown()) return;
  Transform& t = wallet->GetTransform();
  KillTweensOf(wallet->GetGameObject());
  // A punch killed halfway leaves the wallet at an odd size, so the scale returns to 1 before the
  // next one starts from it.
  t.SetLocalScale(Vector3(1.f));
  DOPunchScale(t, Vector3(kBumpScale), kBumpTime, 3)
      .SetDelay(kFlightTime)
      .SetUpdate(true)
      .SetTarget(WeakLife(wallet->GetGameObject().Life()));
  ++_bumps;
}

void WalletCounter::Refresh() {
  WalletPanel* wallet = Wallet();
  if (!wallet) return;
  if (Text* t = wallet->_coin.Get()) t->Value = NumberFormat::Short(static_cast<int64_t>(std::floor(_shown)));
  if (Text* t = wallet->_diamond.Get()) t->Value = NumberFormat::Short(Service::Player().Diamond());
}

Vector2 WalletCounter::WalletPoint() const {
  WalletPanel* wallet = Wallet();
  Canvas* own = Canvas::Of(*this);
  Text* coinText = wallet ? wallet->_coin.Get() : nullptr;
  if (!coinText || !own) return {0.f, 0.f};
  // The coin text is the fallback; a sibling named "Icon" that has a rectangle is aimed at
  // instead.
  const RectTransform* target = coinText->Rect();
  if (Transform* coin = coinText->GetTransform().Parent())
    if (Transform* icon = coin->Find("Icon"))
      if (auto* rect = icon->GetGameObject().GetComponent<RectTransform>()) target = rect;
  Canvas* theirs = Canvas::Of(*coinText);
  if (!target || !theirs) return {0.f, 0.f};
  // The wallet lives on the popup manager's canvas: go through screen pixels to reach ours.
  return own->ScreenToCanvas(theirs->CanvasToScreen(target->WorldRect().Center()));
}

Vector2 WalletCounter::SourcePoint() const {
  Canvas* own = Canvas::Of(*this);
  const UiRect rect = own ? own->Rect() : UiRect{};
  if (GameObject* source = Source.Get())
    if (auto* anchor = GetGameObject().GetComponent<ScreenAnchor>())
      if (auto p = anchor->CanvasPoint(source->GetTransform().Position() + Vector3(0.f, 1.5f, 0.f)))
        return *p;
  return rect.Center();
}

void WalletCounter::FlyCoins(int count) {
  // Without a visible wallet no coins fly, but Update still counts the gain up.
  if (!Wallet() || !Wallet()->IsShown()) return;
  const Vector2 from = SourcePoint();
  const Vector2 to = WalletPoint();
  for (int i = 0; i < count; ++i) {
    RectTransform* rect = HudWidgets::Rect(GetTransform(), "FlyingCoin", {0.f, 0.f}, from, {64.f, 64.f});
    HudWidgets::Circle(*rect, HudWidgets::Hex(0xFFC83A), 6.f, HudWidgets::Hex(0xD98E0B));
    // A fixed scatter rather than the game's random stream, so a seeded run plays the same with a HUD.
    const float k = static_cast<float>(i);
    // The offset depends only on the index: coin 0 starts 40 units above the source point.
    const Vector2 start = from + Vector2(std::sin(k * 2.4f) * 60.f, std::cos(k * 1.7f) * 40.f);
    rect->AnchoredPosition = start;
    Ref<RectTransform> ref(rect);
    GameObject* obj = &rect->GetGameObject();
    // Each coin leaves 0.04 s after the one before, so coin 5 waits 0.2 s. The sine term is about
    // zero at both ends, so the path starts at start and ends at the wallet, with its widest bulge
    // of 120 units at t 0.5.
    DOValue(0.f, 1.f, kFlightTime,
            [ref, start, to](float t) {
              // A curve that first bulges sideways, then homes in on the wallet.
              if (RectTransform* r = ref.Get())
                r->AnchoredPosition = start + (to - start) * t + Vector2(std::sin(t * 3.14159f) * 120.f, 0.f);
            })
        .SetEase(Ease::InQuad)
        .SetDelay(0.04f * static_cast<float>(i))
        .SetUpdate(true)
        .SetTarget(WeakLife(obj->Life()))
        .OnComplete([ref] {
          // The coin removes its own object on landing; nothing else here keeps hold of it.
          if (RectTransform* r = ref.Get()) World::Get().Destroy(&r->GetGameObject());
        });
    ++_flown;
  }
}

}  // namespace af
