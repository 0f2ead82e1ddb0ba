/*
 * Runs the boot's storage steps: copy the key file, open the database with the key read from it,
 * set up the player tables, then download master data into the same database. A store failure is
 * kept in storeError_, which the caller has to ask for; a failed download goes to masterError_ and
 * the caller's callback. InitPlayerDAO must come before LoadMasterData, because the player row
 * names the environment to download and the tables go in through the open connection.
 */
#include "data/StoreBackend.h"

#include <filesystem>
#include <system_error>

#include "base/Service.h"
#include "data/KeyFileCopy.h"
#include "data/SaveDataUtility.h"
#include "data/ZnDataManagerModel.h"
#include "platform/core/Log.h"
#include "platform/storage/AppPaths.h"

namespace af {

std::string StoreBackend::DefaultContentBaseUrl() {
  return "file://" + (AppPaths::AssetsDir().parent_path() / "content").string();
}

// Trailing slashes are cut from the address, so "a/content//" becomes "a/content"; the empty test
// in the loop covers an address made of slashes only.
StoreBackend::StoreBackend(StoreBackendConfig config)
    : baseUrl_(config.ContentBaseUrl.empty() ? DefaultContentBaseUrl() : config.ContentBaseUrl) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
  MasterLoaderConfig lc;
  lc.BaseUrl = baseUrl_;
  lc.ScrambleKey = config.ScrambleKey;
  lc.TimeOutSeconds = config.TimeOutSeconds;
  loader_ = std::make_unique<MasterLoader>(lc, [this](const MasterDocument& doc) -> Result<void> {
    if (store_.GetBaseDAO("").ReplaceTables(doc.Tables) != 0)
      return Fail("the database refused the master tables");
    return {};
  });
}

StoreBackend::~StoreBackend() {
  store_.Close();
}

Routine StoreBackend::CopyDataFile() {
  if (auto copied = KeyFileCopy::Copy(); !copied) {
    storeError_ = "the key file cannot be copied: " + copied.Error();
    Log::Error(storeError_);
  }
  co_return;
}

void StoreBackend::InitPlayerDAO(ZnDataManagerModel& model) {
  // A failed key-file copy ends the set-up here: no database is opened, and the copy's message
  // stays the one StoreError reports.
  if (!storeError_.empty()) return;
  auto key = SaveDataUtility::GetDBKey();
  if (!key || key->empty()) {
    storeError_ = "the key file holds no database key";
    Log::Error(storeError_);
    return;
  }
  // A file of no bytes opens as a new, empty database. After an earlier start had stored the player
  // there, it is a spoiled save like any other and is left as it is; without that mark (a first start
  // that died before its first write) it is a new player.
  const auto file = PlayerStore::DatabasePath(AppPaths::DataDir());
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec &&
      SaveDataUtility::IsTrue(SaveDataUtility::kPlayerDataStoredKey)) {
    storeError_ = "the save data cannot be opened: " + file.string() +
                  " is empty, though an earlier start stored the player's progress in it";
    Log::Error(storeError_);
    return;
  }
  if (auto opened = store_.Open(AppPaths::DataDir(), *key); !opened) {
    storeError_ = "the save data cannot be opened: " + opened.Message;
    Log::Error(storeError_);
    return;
  }
  if (auto init = store_.InitPlayerDAO(model); !init) {
    storeError_ = "the player tables cannot be read: " + init.Message;
    Log::Error(storeError_);
    return;
  }
  // The mark may only follow a successful set-up. Set any earlier, it would make a start that died
  // before its first write look like a spoiled save next time.
  if (!SaveDataUtility::IsTrue(SaveDataUtility::kPlayerDataStoredKey))
    SaveDataUtility::Set(SaveDataUtility::kPlayerDataStoredKey, true);
}

Routine StoreBackend::LoadMasterData(ZnDataManagerModel& model, std::function<void()> failedCB) {
  // failedCB is captured by reference, which holds across the awaits because the coroutine keeps
  // its own copy of the parameter. model is itself a reference and must outlive the routine.
  auto fail = [this, &failedCB](const std::string& why) {
    masterError_ = why;
    Log::Error("master load: " + why);
    if (failedCB) failedCB();
  };
  model.InitReady();
  const std::string env = model.PlayerEntity.Value().MasterEnv.value_or("prd");

  bool ok = false;
  co_await loader_->GetMasterDataAsync(
      DownloadType::Version, MasterLoader::GetDownloadURL(baseUrl_, DownloadType::Version, env, ""), &ok);
  if (!ok) co_return fail(loader_->LastError());
  // The version data are read back at once: the download decision needs them.
  if (!reader_.CacheVersionData(model)) co_return fail("the stored version data cannot be read");

  auto& version = Service::Version();
  // When no update is due, the routine ends without calling failedCB and downloads no game tables.
  if (version.ShouldUpdateGameMaster()) {
    const auto release = version.GetGameMasterReleasedMasterEntity();
    co_await loader_->GetMasterDataAsync(
        DownloadType::Game,
        MasterLoader::GetDownloadURL(baseUrl_, DownloadType::Game, env, release.AppVersion.value_or("")),
        &ok);
    if (!ok) co_return fail(loader_->LastError());
    // Reached only after the download succeeded, so a failed one leaves the recorded GameVersion
    // as it was.
    model.SetReady(static_cast<int32_t>(ZnDataManagerModel::DownloadTypes::Game));
    // Kept in memory; the next store of the player row writes it.
    model.PlayerEntity.Value().GameVersion = version.GetGameMasterVersion();
  }
}

std::vector<std::pair<std::string, int64_t>> StoreBackend::MasterTableRowCounts() {
  std::vector<std::pair<std::string, int64_t>> out;
  if (!store_.IsOpen()) return out;
  auto& dao = store_.GetBaseDAO("");
  DataTable names = dao.ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;");
  for (const auto& row : names.Rows) {
    const auto* name = std::get_if<std::string>(&row["name"]);
    // sqlite_master lists every table of the file, the player tables included; the name check
    // keeps those that master data may be written to.
    if (!name || !BaseDAO::IsWritableMasterTableName(*name)) continue;
    // SQL cannot bind a table name as a parameter, so it goes into the text as a quoted
    // identifier.
    DataTable count =
        dao.ExecuteQuery("SELECT COUNT(*) AS n FROM " + AbstructDAO::QuoteIdentifier(*name) + ";");
    const auto* n = count.Rows.empty() ? nullptr : std::get_if<int64_t>(&count.Rows[0]["n"]);
    out.emplace_back(*name, n ? *n : 0);
  }
  return out;
}

void StoreBackend::CachePlayerData(ZnDataManagerModel& model) {
  reader_.CachePlayerData(model);
}
void StoreBackend::CacheMasterData(ZnDataManagerModel& model) {
  reader_.CacheMasterData(model);
}

}  // namespace af
