/*
 * Gathers a snapshot of the run from the process-wide singletons into one JSON object and puts it
 * on disk as a finished file. Build only reads: it walks the scene, boot trace, data manager,
 * clock, background trips, session, bot tally, frame times and popups in turn, and Write calls it
 * once its temporary file is open. The sources are the ones ProcessState::Reset clears, so a
 * report has to be made before that reset. A part whose owner does not exist mostly becomes null
 * rather than losing its key, so readers can tell absent from zero.
 */
#include "app/RunReport.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/BackgroundSpells.h"
#include "app/FrameTimes.h"
#include "app/bot/AutoplayStats.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "base/ZnTimeUtil.h"
#include "boot/BootTrace.h"
#include "boot/ZnGameManager.h"
#include "data/StoreBackend.h"
#include "data/ZnDataManager.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "services/PlayerService.h"
#include "ui/CommonPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {

std::string RunReport::Build(const AppOptions& options, int64_t framesRun) {
  // ordered_json keeps keys in the order they are inserted, so the order of the statements below
  // is the order in the file.
  nlohmann::ordered_json j;
  j["scene"] = SceneManager::ActiveSceneName();
  j["frames"] = framesRun;
  j["game_seconds"] = Time::TimeSinceStart();
  j["seed"] = options.Seed;
  j["headless"] = options.Headless;
  const auto& boot = BootTrace::Get();
  j["boot"] = {{"steps", boot.Steps()}, {"completed", boot.Completed()}, {"stopped_at", boot.StoppedAt()}};
  // Wall-clock milliseconds from the start of the process to the end of the first game-scene frame.
  const auto bootMs = FrameTimes::Get().BootMs();
  // Both branches are wrapped in the JSON type because the conditional operator needs one common
  // type; an unset value becomes null, not 0.
  j["boot_ms"] = bootMs ? nlohmann::ordered_json(*bootMs) : nlohmann::ordered_json(nullptr);

  auto* dm = ZnDataManager::Instance();
  // The data manager owns all three of player, save and master, so they are filled or set to null
  // together.
  if (dm) {
    const auto& p = dm->M().PlayerEntity.Peek();
    j["player"] = {{"coin", p.Coin},
                   {"diamond", p.Diamond},
                   {"stage_order_id", p.PlayerStageOrderId},
                   {"stage_progress", p.PlayerStageProgress}};
    // Whether "player" is what is stored: a failed save leaves the stored state behind until a later
    // save writes everything pending.
    const auto& save = dm->M().GetSaveStatus();
    j["save"] = {{"stored_behind", save.Behind},
                 {"failed_count", save.FailedCount},
                 {"last_error", save.LastError.empty() ? nlohmann::ordered_json(nullptr)
                                                       : nlohmann::ordered_json(save.LastError)}};
    nlohmann::ordered_json master;
    master["env"] = p.MasterEnv.value_or("");
    master["game_version"] = p.GameVersion;
    // Starts as an explicit empty object, so "tables" is written as {} and not null when no table
    // is listed.
    nlohmann::ordered_json tables = nlohmann::ordered_json::object();
    // Only a StoreBackend knows about loaded tables and requests. With any other backend
    // "requested", "error" and "store_error" are left out, so readers must treat those keys as
    // optional.
    if (auto* store = dynamic_cast<StoreBackend*>(dm->Backend())) {
      for (const auto& [name, rows] : store->MasterTableRowCounts()) tables[name] = rows;
      master["requested"] = store->Loader().Requested().size();
      if (!store->MasterError().empty()) master["error"] = store->MasterError();
      if (!store->StoreError().empty()) master["store_error"] = store->StoreError();
    }
    master["tables"] = tables;
    j["master"] = master;
  } else {
    j["player"] = nullptr;
    j["save"] = nullptr;
    j["master"] = nullptr;
  }
  auto* gm = ZnGameManager::Instance();
  // A "maintenance" of false also covers a run that has no game manager.
  j["clock"] = {{"now", ZnTimeUtil::GetNow()},
                {"simulated", ZnTimeUtil::IsSimulatedClock()},
                {"diff_time_from_server", ZnTimeUtil::DiffTimeFromServer()},
                {"maintenance", gm ? gm->IsInMaintenance : false}};
  // The run's trips to the background: when, how long, and the notifications booked on the way out
  // and left once back (null where the run has no notification back-end of its own).
  nlohmann::ordered_json trips = nlohmann::ordered_json::array();
  // Keeps a count of 0 apart from no count at all: 0 stays 0, an empty optional becomes null.
  auto count = [](const std::optional<size_t>& n) {
    return n ? nlohmann::ordered_json(*n) : nlohmann::ordered_json(nullptr);
  };
  for (const auto& t : BackgroundSpells::Get().Trips())
    trips.push_back({{"paused_at", t.PausedAt},
                     {"away_seconds", t.Away},
                     {"clock_at_pause", t.ClockAtPause},
                     {"clock_at_resume",
                      t.Resumed ? nlohmann::ordered_json(t.ClockAtResume) : nlohmann::ordered_json(nullptr)},
                     {"notifications_booked", count(t.Booked)},
                     {"notifications_after_resume", count(t.AfterResume)},
                     {"resumed", t.Resumed}});
  j["background"] = std::move(trips);
  // What the session reached: the stage played, its block count and saved tenths, and what the bot
  // earned and exchanged over the whole run.
  auto* instance = InGameInstance::I();
  auto* presenter = instance ? instance->InGamePresenter.Get() : nullptr;
  const auto& bot = AutoplayStats::Get();
  // The presenter can exist before its model does, and the block below reads the model throughout,
  // so both are checked.
  if (presenter && presenter->Model) {
    const auto& model = *presenter->Model;
    const int32_t coin = dm ? dm->M().PlayerEntity.Peek().Coin : 0;
    // With 100 coins at the bot's first start, 150 now and 80 spent, coins_earned is 150 - 100 +
    // 80 = 130; without a recorded start it is 0. The two "first" times are seconds since the
    // bot's first start, and a negative stored value means the event has not happened and is
    // written as null.
    j["session"] = {
        {"stage_order_id", model.StageConfig.StageOrder().Id},
        {"block_count", model.BlockCount.Value()},
        {"now_progress", model.NowProgress},
        // Earned over the run: what the coins grew by plus what the purchases took.
        {"coins_earned", bot.StartCoin ? coin - *bot.StartCoin + bot.CoinsSpent : 0},
        {"coins_spent", bot.CoinsSpent},
        {"blocks_exchanged", bot.BlocksExchanged},
        {"purchases", bot.Purchases},
        {"next_stage_presses", bot.NextStagePresses},
        {"highest_stage_order", bot.HighestStageOrder},
        {"gem_offers_taken", bot.GemOffersTaken},
        {"reward_items_started", bot.RewardItemsStarted},
        {"trolleys_unlocked", bot.TrolleysUnlocked},
        {"sound_settings_visits", bot.SoundSettingsVisits},
        {"sound_switches_flipped", bot.SoundSwitchesFlipped},
        {"first_purchase_seconds", bot.FirstPurchaseAfter >= 0
                                       ? nlohmann::ordered_json(bot.FirstPurchaseAfter)
                                       : nlohmann::ordered_json(nullptr)},
        {"first_stage_seconds", bot.FirstStageLeftAfter >= 0 ? nlohmann::ordered_json(bot.FirstStageLeftAfter)
                                                             : nlohmann::ordered_json(nullptr)},
        {"trigger_loops", bot.TriggerLoops}};
    // One entry for each bot start that found a stage order. Here "upgrade_levels" is the sum of
    // the seven upgrade ids at that moment, while the session's own key of the same name lists
    // them separately.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& e : bot.StageEntries)
      entries.push_back({{"stage_order_id", e.StageOrderId},
                         {"stage_id", e.StageId},
                         {"at", e.At},
                         {"coin", e.Coin},
                         {"upgrade_levels", e.Levels},
                         {"power", e.Power}});
    // Has to follow the assignment of "session" above, which replaces the whole value and would
    // drop keys added earlier.
    j["session"]["stage_entries"] = std::move(entries);
    // Without a player service the key is left out, not set to null.
    if (Service::Has(&ServiceSlots::Player)) {
      auto& player = *Service::Slots().Player;
      j["session"]["upgrade_levels"] = {{"ant_number", player.PlayerUpgradeAntNumberId()},
                                        {"ant_scale", player.PlayerUpgradeAntScaleId()},
                                        {"ant_animation", player.PlayerUpgradeAntAnimationId()},
                                        {"player_speed", player.PlayerUpgradePlayerSpeedId()},
                                        {"player_capacity", player.PlayerUpgradePlayerCapacityId()},
                                        {"trolley_speed", player.PlayerUpgradeTrolleySpeedId()},
                                        {"trolley_capacity", player.PlayerUpgradeTrolleyCapacityId()}};
    }
  } else {
    j["session"] = nullptr;
  }
  // What a frame cost, without the frame limiter's wait (windowed runs draw; headless runs do not).
  const auto& times = FrameTimes::Get();
  j["frame_ms"] = {{"count", times.Count()}, {"median", times.Quantile(0.5)}, {"p95", times.Quantile(0.95)}};
  auto* pm = ZnPopupManager::Instance();
  BasePopup* topPopup = pm ? pm->Top() : nullptr;
  // A non-null top popup implies a non-null manager, which is why pm is used below without another
  // check.
  if (topPopup) {
    j["popup"] = {{"type", std::string(ToString(topPopup->Type()))}, {"count", pm->PopupCount()}};
    // Title and message exist only for a CommonPopup; other popup types report just type and
    // count.
    if (auto* common = dynamic_cast<CommonPopup*>(topPopup)) {
      j["popup"]["title"] = common->Title;
      j["popup"]["message"] = common->Desc;
    }
  } else {
    j["popup"] = nullptr;
  }
  // By default dump throws on a string that is not valid UTF-8, and it writes NaN or infinite
  // numbers as null.
  return j.dump(2) + "\n";
}

std::string RunReport::Write(const std::string& path, const AppOptions& options, int64_t framesRun) {
  // The temporary file sits beside the target, so the rename stays within one directory and a
  // reader of the path does not meet a half-written report.
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows may refuse for an open
    // file. Binary mode keeps the newlines as they are, and truncation discards what an earlier
    // attempt left.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write the report " + path;
    out << Build(options, framesRun);
    // Small writes can sit in the buffer, so a full disk may show only at the flush; an error from
    // the write above is caught here too. Returning now leaves the target untouched.
    if (!out.flush()) return "cannot write the report " + path;
  }
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing, so it reaches the
  // caller as text like the other errors.
  std::filesystem::rename(tmp, path, ec);
  if (ec) return "cannot write the report " + path + ": " + ec.message();
  return {};
}

}  // namespace af
