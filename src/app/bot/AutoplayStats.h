#pragma once
// What the autoplay bot reached over a whole run, kept outside the game scene so that it survives
// the stage changes that reload it: the coins at the bot's first session, the blocks it handed to
// exchanges and the purchases it made.
#include <cstdint>
#include <optional>
#include <vector>

namespace af {

struct AutoplayStats {
  std::optional<int32_t> StartCoin;  // the player's coins when the bot first played
  int64_t BlocksExchanged = 0;
  int32_t Purchases = 0;
  int64_t CoinsSpent = 0;          // on the purchases above
  int32_t Retargets = 0;           // times the bot gave up a target it made no progress on
  int32_t NextStagePresses = 0;    // stage changes the bot started with the next-stage button
  int32_t HighestStageOrder = 0;   // the highest stage order id the bot played
  int32_t GemOffersTaken = 0;      // diamond multiplier offers the bot took with a video
  int32_t RewardItemsStarted = 0;  // field reward items the bot started (free or with a video)
  int32_t TrolleysUnlocked = 0;    // trolleys the bot released from their panel

  // The skin system (SkinBot): visits to the skin screen (one a stage order, the last one's order
  // kept), leader skins and items unlocked there, boxes opened in box games.
  int32_t SkinScreenVisits = 0;
  int32_t SkinVisitStageOrder = 0;
  int32_t SkinsUnlocked = 0;
  int32_t BoxesOpened = 0;
  // The sound settings (SoundBot): visits to the sound popup (the last one's stage order kept) and
  // the switches flipped there.
  int32_t SoundSettingsVisits = 0;
  int32_t SoundVisitStageOrder = 0;
  int32_t SoundSwitchesFlipped = 0;

  // Game seconds from the bot's first session to its first purchase and to its first stage change;
  // negative until they happen.
  double FirstSessionAt = -1.0;
  double FirstPurchaseAfter = -1.0;
  double FirstStageLeftAfter = -1.0;
  // Times the leader entered one panel or trading area (not the nest's camera areas) a fourth time
  // within a minute with no purchase or sale there in between: the sign of a bot (or a trigger)
  // going round in circles.
  int32_t TriggerLoops = 0;
  // Each session the bot played, as it began: its stage order, the stage that order plays (past the
  // designed orders, the one drawn for it), the game seconds from the first session, and the coins,
  // upgrade levels (summed over every line) and leader power the bot brought to it.
  struct StageEntry {
    int32_t StageOrderId = 0;
    int32_t StageId = 0;
    double At = 0.0;
    int32_t Coin = 0;
    int32_t Levels = 0;
    float Power = 0.f;
  };
  std::vector<StageEntry> StageEntries;

  static AutoplayStats& Get();
  // A fresh run; GameApp calls it at its start.
  static void Reset() { Get() = AutoplayStats{}; }
};

}  // namespace af
