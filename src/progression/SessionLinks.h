#pragma once
// What the field panels ask of the running session: the stage order being played, the leader's model,
// the interstitial countdown, the wallet. Each answers nothing (null, 0, no-op) when no session runs,
// so a panel outliving its scene by a late video answer does no harm.
#include <cstdint>
#include <functional>

namespace af {

class CharacterModel;
class InGameModel;
class InGamePresenter;

namespace session_links {

InGamePresenter* Presenter();
InGameModel* Model();
CharacterModel* Leader();
// The id of the stage order being played, 0 without a session.
int32_t StageOrderId();
// Restarts the interstitial countdown at its full interval and adds `extraSeconds` to it.
void RestartAdsTimer(float extraSeconds = 0.f);
// Shows the coin and diamond counters of the popup layer.
void ShowWallet();
// Asks for a rewarded video; exactly one of the two answers runs, once, also for a network that
// answers twice.
void RequestRewardVideo(std::function<void()> onSuccess, std::function<void()> onFailed);
// Lets the leader walk again, or stops it where it stands (in its idle state).
void SetLeaderMove(bool move);

}  // namespace session_links
}  // namespace af
