#pragma once
// Plays the stage as a person would: steers the leader (through its direction source, as a thumb on
// the joystick would) to the nearest loose block or food fragment it can break with its power, fills
// the load until it is full or nothing is left, walks into the nest's exchange, and starts again.
// It watches its own progress and gives up a target it cannot reach, so it never stays stuck.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class CharacterPresenter;
class GameObject;
struct StageContentEntity;

class AutoplayBot : public Component {
 public:
  enum class Mode { Collect, Deliver, Idle };

  // Seconds over which the leader must have moved kStuckDistance towards anything, or the target is
  // given up for kBlacklistSeconds and the bot side-steps for kSidestepSeconds.
  static constexpr float kStuckWindow = 1.5f;
  static constexpr float kStuckDistance = 0.5f;
  static constexpr float kBlacklistSeconds = 8.f;
  static constexpr float kSidestepSeconds = 0.6f;
  // How often the field is searched for targets.
  static constexpr float kRescanSeconds = 0.25f;
  // The bot keeps this far from the upgrade counter's area, whose shop walk waits for the upgrade
  // popup (the bot's shopping comes later).
  static constexpr float kUpgradeAreaKeepOut = 3.5f;

  // Whether a leader with this power breaks the food's fragments: only a speed factor of 0 refuses.
  static bool CanBreak(float power, const StageContentEntity& content);

  Mode CurrentMode() const { return mode_; }
  GameObject* Target() const { return target_.Get(); }
  Vector2 Steering() const { return direction_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Attach();
  void Rescan(const Vector3& from, float power);
  void CountExchanged(int32_t count);
  void CheckProgress(const Vector3& at);
  Vector2 SteerTowards(const Vector3& from, const Vector3& to) const;
  bool IsBlacklisted(const GameObject* obj) const;

  Ref<CharacterPresenter> leader_;
  Ref<GameObject> target_;
  Ref<GameObject> exchange_;
  Ref<GameObject> upgradeArea_;
  Mode mode_ = Mode::Collect;
  Vector2 direction_{0.f, 0.f};
  bool insideExchange_ = false;
  int32_t lastCount_ = 0;
  float rescanIn_ = 0.f;
  float windowTime_ = 0.f;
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
  Disposable hitSubscription_;
};

}  // namespace af
