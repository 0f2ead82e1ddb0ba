#pragma once
// Plays the stage as a person would: steers the leader (through its direction source, as a thumb on
// the joystick would) to the nearest loose block or food fragment it can break with its power, fills
// the load until it is full or nothing is left, walks into the nest's exchange, and starts again.
// After each exchange, when the coins reach a useful upgrade, it walks into the upgrade area, buys
// the cheapest useful lines in the upgrade popup (power first while a food is too strong for it) and
// closes it; once the next-stage button shows it presses it after delivering its load. It starts the
// reward items it walks onto (free, or with their video), walks to the first trolley while its
// release is free and takes it, and releases any other trolley it walks into with a video.
// It watches its own progress and gives up a target it cannot reach, so it never stays stuck.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/GlobalAntEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class CharacterPresenter;
class Food;
class GameObject;
class RewardItemPopup;
class Trolley;
class TrolleyPopup;
struct StageContentEntity;

class AutoplayBot : public Component {
 public:
  enum class Mode { Collect, Deliver, Idle, Shop };

  // Seconds over which the leader must have moved kStuckDistance towards anything, or the target is
  // given up for kBlacklistSeconds and the bot side-steps for kSidestepSeconds.
  static constexpr float kStuckWindow = 1.5f;
  static constexpr float kStuckDistance = 0.5f;
  static constexpr float kBlacklistSeconds = 8.f;
  static constexpr float kSidestepSeconds = 0.6f;
  // A block target the leader has stood within kReachDistance of for kReachSeconds without taking it
  // is given up for kReachBlacklistSeconds.
  static constexpr float kReachDistance = 1.2f;
  static constexpr float kReachSeconds = 1.5f;
  static constexpr float kReachBlacklistSeconds = 3.f;
  // The leader's walk to the counter and its turn take 1.2 s; the bot closes the popup after it.
  static constexpr float kShopWalkSeconds = 1.6f;
  // A food none of whose fragments broke in this long is left alone for a while.
  static constexpr float kSlowFoodSeconds = 20.f;
  static constexpr float kSlowFoodBanSeconds = 120.f;
  // How often the field is searched for targets.
  static constexpr float kRescanSeconds = 0.25f;
  // The bot keeps this far from the upgrade counter's area unless it goes shopping.
  static constexpr float kUpgradeAreaKeepOut = 3.5f;
  // ... and this far from the map sign, which it never needs.
  static constexpr float kMapAreaKeepOut = 3.f;

  // Whether a leader with this power breaks the food's fragments: only a speed factor of 0 refuses.
  static bool CanBreak(float power, const StageContentEntity& content);
  // True between two trips: the leader's load is empty and the scene's bot (if any) is collecting,
  // a moment when a player would leave the field for a screen or a setting.
  static bool BetweenTrips();
  // The line the bot buys next: affordable (a trolley line only once a trolley of the stage is
  // released), power lines first when `needPower`, then the cheapest. None when nothing qualifies.
  static std::optional<GlobalAntEnum::UpgradeType> ChooseUpgrade(bool needPower);
  // Seconds between two purchases in the open popup, as a thumb would tap.
  static constexpr float kBuyInterval = 0.2f;

  Mode CurrentMode() const { return mode_; }
  GameObject* Target() const { return target_.Get(); }
  Vector2 Steering() const { return direction_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Takes a diamond multiplier offer with its video, after the moment a player needs to read it.
  void AnswerGemOffer(float dt);
  // Starts a reward item whose panel is open (free, or with its video) and releases a trolley (free,
  // or with its video), after the same moment; true while such a panel waits for the bot's press or
  // its video, when the leader stays where it is.
  bool AnswerFieldPanels(float dt);
  // A locked trolley's loading area while the first release is free and not taken: worth a walk.
  GameObject* FreeTrolleyArea() const;
  // Where a load goes: the exchange, or a nearer released trolley with room.
  GameObject* DeliveryGoal(const Vector3& at) const;
  bool Attach();
  void Rescan(const Vector3& from, float power);
  void CountExchanged(int32_t count);
  // An entry into a trigger area, for the report's count of areas entered round and round.
  void CountEntry(GlobalAntEnum::GimmickType type);
  void CheckProgress(const Vector3& at);
  void CheckReached(const Vector3& at, float dt);
  void WatchCrushing();
  bool IsSlow(const Food* food) const;
  Vector2 SteerTowards(const Vector3& from, const Vector3& to) const;
  bool IsBlacklisted(const GameObject* obj) const;
  bool NeedsPower(float power) const;
  void AfterDelivery(float power);
  void Shop(float dt, float power);
  bool PressNextStage();

  Ref<CharacterPresenter> leader_;
  Ref<GameObject> target_;
  Ref<GameObject> exchange_;
  Ref<GameObject> upgradeArea_;
  Ref<GameObject> mapArea_;
  Ref<GameObject> deliveryGoal_;
  Ref<RewardItemPopup> rewardItemPopup_;
  Ref<TrolleyPopup> trolleyPopup_;
  Mode mode_ = Mode::Collect;
  Vector2 direction_{0.f, 0.f};
  bool insideExchange_ = false;
  int32_t lastCount_ = 0;
  float rescanIn_ = 0.f;
  float windowTime_ = 0.f;
  float nearTime_ = 0.f;
  Vector3 windowStart_{0.f};
  float sidestepFor_ = 0.f;
  Vector2 sidestep_{0.f, 0.f};
  float deliverStall_ = 0.f;
  struct Banned {
    Ref<GameObject> Object;
    float Until = 0.f;
  };
  std::vector<Banned> blacklist_;
  float clock_ = 0.f;
  float buyIn_ = 0.f;
  float shopFor_ = 0.f;
  bool shopWorks_ = true;
  bool pressedNext_ = false;
  Disposable hitSubscription_;
  float gemOfferSeen_ = 0.f;
  float panelSeen_ = 0.f;
  struct SlowFood {
    Ref<::af::Food> Food;
    float Until = 0.f;
  };
  std::vector<SlowFood> slowFoods_;
  Ref<::af::Food> watchedFood_;
  int32_t watchedCount_ = 0;
  float watchedSince_ = 0.f;
  // Game times of the recent entries into each kind of trigger area.
  std::map<int, std::vector<float>> entries_;
  Ref<GameObject> startedPickup_;
  Ref<Trolley> releasedTrolley_;
};

}  // namespace af
