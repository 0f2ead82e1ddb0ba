/*
 * Spawns short-lived labels that rise and fade on the canvas, and a particle burst in the world
 * for an upgrade. Load changes arrive through the subscription made in WatchLoad, upgrades through
 * the message subscribed to in Start, and coins by a direct call to ShowCoins. All three end in
 * Spawn, which places the label by SourcePoint and lets its tween destroy it. Pick-ups also share
 * the chain fields, which decide whether a rise extends the last label or makes a new one.
 */
#include "ingame/hud/FloatingNumbers.h"

#include "ingame/hud/HudWidgets.h"
#include "ingame/hud/NumberFormat.h"
#include "ingame/hud/ScreenAnchor.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GlobalEventName.h"

namespace af {

namespace {
constexpr Color kPickUpColor{1.f, 1.f, 1.f, 1.f};
constexpr Color kCoinColor{1.f, 0.8f, 0.23f, 1.f};
constexpr Color kLevelUpColor{0.55f, 1.f, 0.45f, 1.f};
constexpr float kBurstSeconds = 1.6f;
}  // namespace

void FloatingNumbers::Start() {
  Ref<FloatingNumbers> self(this);
  Disposables().Add(MessageBroker::Default().Receive(GlobalEventName::ChangePlayerParam, [self] {
    if (auto* f = self.Get()) f->OnUpgrade();
  }));
}

void FloatingNumbers::WatchLoad(ReactiveProperty<int32_t>& stackCount) {
  Ref<FloatingNumbers> self(this);
  Disposables().Add(stackCount.Subscribe([self](int32_t count) {
    if (auto* f = self.Get()) f->OnLoadCountChanged(count);
  }));
}

void FloatingNumbers::OnLoadCountChanged(int32_t count) {
  const int32_t last = lastCount_;
  // Stored before the early return, so a drop becomes the new base: after a sale from 30 to 0, the
  // next block shows +1. The initial -1 means no value has come yet.
  lastCount_ = count;
  if (last < 0 || count <= last) return;  // the first value, a sale or a payout
  const double now = Time::UnscaledTime();
  Text* label = chainLabel_.Get();
  // A load going from 10 to 13 shows +3; reaching 15 within 0.45 seconds turns the same label into
  // +5 and renews the gap. The label lives only for kRiseTime from its creation, so a longer chain
  // starts again with a new label and total. Unscaled time keeps the gap independent of the time
  // scale.
  if (label && now <= chainUntil_) {
    chainTotal_ += count - last;
    label->Value = "+" + NumberFormat::Short(chainTotal_);
    DOPunchScale(label->GetTransform(), Vector3(0.25f), 0.2f, 4).SetUpdate(true);
  } else {
    chainTotal_ = count - last;
    chainLabel_ = Ref<Text>(Spawn("+" + NumberFormat::Short(chainTotal_), kPickUpColor, 64.f, 2.2f));
  }
  chainUntil_ = now + kChainGap;
}

void FloatingNumbers::ShowCoins(int64_t gain) {
  if (gain <= 0) return;
  Spawn("+" + NumberFormat::Short(gain), kCoinColor, 72.f, 3.2f);
}

void FloatingNumbers::OnUpgrade() {
  Spawn("LEVEL UP!", kLevelUpColor, 76.f, 3.6f);
  GameObject* leader = Source.Get();
  // The label is shown even without a leader, at the canvas centre; the sparks need a position in
  // the world.
  if (!leader) return;
  // Sparks around the leader, in the world, gone once they have played out.
  auto* burst = GameObject::Create("UpgradeBurst");
  burst->GetTransform().SetPosition(leader->GetTransform().Position() + Vector3(0.f, 0.8f, 0.f));
  auto* particles = burst->AddComponent<ParticleSystem>(ParticleSettings::Burst(kLevelUpColor, 36));
  particles->Play();
  ++bursts_;
  Ref<GameObject> ref(burst);
  Disposables().Add(TimerManager::Default().Timer(kBurstSeconds, WeakLife(burst->Life()), [ref] {
    if (GameObject* b = ref.Get()) World::Get().Destroy(b);
  }));
}

// Falls back to the canvas centre when the source, the anchor or a projected point is lacking.
Vector2 FloatingNumbers::SourcePoint(float lift) const {
  Canvas* own = Canvas::Of(*this);
  const UiRect rect = own ? own->Rect() : UiRect{};
  if (GameObject* source = Source.Get())
    if (auto* anchor = GetGameObject().GetComponent<ScreenAnchor>())
      if (auto p = anchor->CanvasPoint(source->GetTransform().Position() + Vector3(0.f, lift, 0.f)))
        return *p;
  return rect.Center();
}

Text* FloatingNumbers::Spawn(const std::string& value, Color color, float size, float lift) {
  // The point is taken once, so a label rises from where it appeared and does not follow the
  // leader.
  const Vector2 at = SourcePoint(lift);
  RectTransform* rect = HudWidgets::Rect(GetTransform(), "FloatingNumber", {0.f, 0.f}, at, {420.f, 100.f});
  Text* text = HudWidgets::Label(*rect, value, size, color, 7.f);
  text->RaycastTarget = false;
  ++made_;
  Ref<RectTransform> ref(rect);
  GameObject* obj = &rect->GetGameObject();
  obj->GetTransform().SetLocalScale(Vector3(0.6f));
  DOScale(obj->GetTransform(), 1.f, 0.18f).SetUpdate(true).SetTarget(WeakLife(obj->Life()));
  DOValue(0.f, 1.f, kRiseTime,
          [ref, at, color](float t) {
            RectTransform* r = ref.Get();
            if (!r) return;
            r->AnchoredPosition = at + Vector2(0.f, kRise * t);
            if (auto* label = r->GetGameObject().GetComponent<Text>()) {
              Color c = color;
              // t is the eased value, so fading starts at 60 percent of the rise, about a third of
              // a second in. At t = 0.8 the alpha is 1 - 0.2 / 0.4 = 0.5.
              c.a = t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
              label->TintColor = c;
            }
          })
      .SetEase(Ease::OutQuad)
      .SetUpdate(true)
      .SetTarget(WeakLife(obj->Life()))
      .OnComplete([ref] {
        if (RectTransform* r = ref.Get()) World::Get().Destroy(&r->GetGameObject());
      });
  return text;
}

}  // namespace af
