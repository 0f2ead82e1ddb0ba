#pragma once
// The running session's access point: every in-game part reaches the session and the leader through
// InGameInstance::I(). The parts above the leader and the session's presenter use their handles; the
// parts below them see the leader as ILeader and the session through the values and calls its
// presenter fills in. A new instance replaces the old one at every session start.
#include <cstddef>
#include <functional>

#include "data/records/StageRecords.h"
#include "ingame/shared/ILeader.h"
#include "platform/core/Ref.h"

namespace af {

class InGamePresenter;
class CharacterPresenter;

class InGameInstance {
 public:
  // The current instance; null before the first session and after Reset.
  static InGameInstance* I();
  // Creates a new instance holding `presenter` and makes it the current one.
  static void Initialize(Ref<::af::InGamePresenter> presenter);
  // A new instance without a presenter, as the tests of the leader and the field run one.
  static void Initialize(std::nullptr_t) { Initialize(Ref<::af::InGamePresenter>()); }
  // Stores the leader in the current instance, as its presenter and as the ILeader it is (the
  // leader's Init calls it with itself); nothing before Initialize.
  static void SetPlayerPresenter(Ref<::af::CharacterPresenter> presenter, Ref<ILeader> leader);
  // Forgets the instance; for tests.
  static void Reset();

  // Handles rather than pointers: once the scene that holds them is unloaded they read null, so no
  // late callback reaches a destroyed presenter or leader.
  Ref<::af::InGamePresenter> InGamePresenter;
  Ref<::af::CharacterPresenter> PlayerPresenter;
  Ref<ILeader> Leader;

  // What the session's presenter gives the parts below it: the stage order being played, and its
  // interstitial countdown to arm and to delay. Empty without a presenter; once the presenter is
  // gone they answer null and do nothing.
  std::function<const StageOrderEntity*()> StageOrder;
  std::function<void(float time)> SetAdsTimer;
  std::function<void(float second)> SetAdsTimerDelay;
};

}  // namespace af
