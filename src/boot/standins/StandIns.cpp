/*
 * Plays the boot's services and its data backend from a script and keeps a log of the calls they
 * receive. One shared StandInBoot carries the script, the call log, the owned skins and the start
 * counter, so what one object changes another can see. ZnGameManager makes the services through
 * the factory built at the end, some of them twice in a boot, so lasting state sits in StandInBoot
 * or in the catalogue and not in the service objects. The backend's master step runs the caching
 * step itself, which makes the second set of services.
 */
#include "boot/standins/StandIns.h"

#include <algorithm>

#include "boot/Globals.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "platform/core/Log.h"
#include "data/records/Records.h"

namespace af {

bool StandInBoot::Called(std::string_view call) const { return IndexOf(call) >= 0; }

// Finds the first entry equal to the whole text, or gives -1. Entries with an argument must be
// asked for with it: "Skin.CreatePlayerSkin:101" matches, "Skin.CreatePlayerSkin" alone does not.
// For a repeated call only the earliest position is returned.
int StandInBoot::IndexOf(std::string_view call) const {
  auto it = std::find(Calls.begin(), Calls.end(), call);
  return it == Calls.end() ? -1 : static_cast<int>(it - Calls.begin());
}

namespace {

using BootPtr = std::shared_ptr<StandInBoot>;

class StandInVersion : public IVersionService {
 public:
  explicit StandInVersion(BootPtr b) : b_(std::move(b)) {}
  void RefreshAppVersion() override { b_->Record("Version.RefreshAppVersion"); }
  bool IsForceUpdateAppVersion() override {
    b_->Record("Version.IsForceUpdateAppVersion");
    return b_->Script.ForceUpdate;
  }
  // This answer and the two below are constants and leave no entry in the call log.
  ReleasedMasterEntity GetGameMasterReleasedMasterEntity() override { return {}; }
  int32_t GetGameMasterVersion() override { return 0; }
  bool ShouldUpdateGameMaster() override { return true; }

 private:
  BootPtr b_;
};

class StandInAnalytics : public IAnalyticsService {
 public:
  explicit StandInAnalytics(BootPtr b) : b_(std::move(b)) {}
  void InitAnalyticsSDK() override { b_->Record("Analytics.InitAnalyticsSDK"); }
  void SendEvent(std::string_view name) override { b_->Record("Analytics.SendEvent:" + std::string(name)); }
  Routine RemoteConfigsReady() override {
    BootPtr b = b_;
    b->Record("Analytics.RemoteConfigsReady");
    co_await WaitFrames(b->Script.AnalyticsConfigFrames);
  }
  void IncreaseAppStartCount() override {
    b_->Record("Analytics.IncreaseAppStartCount");
    // The counter lives in the shared boot object because CasheData replaces the analytics
    // service; a member here would start again from zero.
    ++b_->AppStartCount;
  }

 private:
  BootPtr b_;
};

// Copies the time-zone answer when it is made and keeps no pointer to the boot object, so a later
// change of the script reaches only a newly made service.
class StandInGDPR : public IGDPRService {
 public:
  explicit StandInGDPR(BootPtr b) : gdpr_(b->Script.GdprTimeZone) { b->Record("GDPR.Create"); }
  bool IsGDPRTimeZone() const override { return gdpr_; }

 private:
  bool gdpr_;
};

// Reads and writes the player row held in the catalogue.
class StandInPlayer : public IPlayerService {
 public:
  // InitSetting and CasheData each make a player service, so a full boot logs this entry twice.
  // The row itself is in the catalogue and outlives the replaced object.
  explicit StandInPlayer(BootPtr b) : b_(std::move(b)) { b_->Record("Player.Create"); }
  bool IsAgreeServiceTerms() const override { return GD::M().PlayerEntity.Value().IsAgreeServiceTerms; }
  void SetAgreeServiceTerms(bool agree) override {
    b_->Record(std::string("Player.SetAgreeServiceTerms:") + (agree ? "true" : "false"));
    GD::M().PlayerEntity.Value().IsAgreeServiceTerms = agree;
  }
  bool IsShareMyData() const override { return GD::M().PlayerEntity.Value().IsShareMyData; }
  // Adopts the remote configuration's environment; a change resets the stored game-master version
  // so the next load fetches the new environment's game master. Nothing is stored here.
  void SetMasterEnv() override {
    b_->Record("Player.SetMasterEnv");
    // An empty remote value counts as "prd", and "prdCtrl" is folded into it before the
    // comparison, so moving between these three never resets the version.
    std::string env = b_->Script.RemoteMasterEnv.empty() ? "prd" : b_->Script.RemoteMasterEnv;
    if (env == "prdCtrl") env = "prd";
    auto& p = GD::M().PlayerEntity.Value();
    // A row with no environment compares as empty text and therefore differs from "prd": the first
    // call sets GameVersion to 0, and a second call with the same script leaves it alone.
    if (p.MasterEnv.value_or("") != env) {
      Log::Info("master environment changed: " + p.MasterEnv.value_or("") + " => " + env);
      p.GameVersion = 0;
    }
    p.MasterEnv = env;
  }
  void SetPlayerSkinId(int32_t id) override {
    b_->Record("Player.SetPlayerSkinId:" + std::to_string(id));
    GD::M().PlayerEntity.Value().PlayerSkinId = id;
  }
  void SetPlayerItemId(int32_t id) override {
    b_->Record("Player.SetPlayerItemId:" + std::to_string(id));
    GD::M().PlayerEntity.Value().PlayerItemId = id;
  }

 private:
  BootPtr b_;
};

class StandInFirebase : public IFirebaseService {
 public:
  explicit StandInFirebase(BootPtr b) : b_(std::move(b)) { b_->Record("Firebase.Create"); }
  void InitFirebaseSDK() override { b_->Record("Firebase.InitFirebaseSDK"); }
  Routine RemoteConfigsReady() override {
    BootPtr b = b_;
    b->Record("Firebase.RemoteConfigsReady");
    // LoadMasterDataAsync awaits this only after the analytics wait has ended, so the two scripted
    // waits add up: 2 and 3 frames make about 5.
    co_await WaitFrames(b->Script.FirebaseConfigFrames);
  }

 private:
  BootPtr b_;
};

class StandInParameter : public IParameterService {
 public:
  explicit StandInParameter(BootPtr b) : b_(std::move(b)) {}
  float GetParam(std::string_view key) const override {
    if (key == "default_skin_id") return b_->Script.DefaultSkinId;
    if (key == "default_item_id") return b_->Script.DefaultItemId;
    // Any other key reads as zero, so a switch that is compared with 1 counts as off.
    return 0.f;
  }

 private:
  BootPtr b_;
};

// Holds no words: each key comes back inside the same message, so "ok" gives "key :ok is none!".
class StandInWord : public IWordService {
 public:
  std::string GetWord(std::string_view key) const override {
    return "key :" + std::string(key) + " is none!";
  }
};

class StandInAd : public IAdService {
 public:
  explicit StandInAd(BootPtr b) : b_(std::move(b)) {}
  void LoadAdOnBoot() override { b_->Record("Ad.LoadAdOnBoot"); }

 private:
  BootPtr b_;
};

class StandInPush : public IPushService {
 public:
  explicit StandInPush(BootPtr b) : b_(std::move(b)) {}
  void DeleteLocalPush() override { b_->Record("Push.DeleteLocalPush"); }
  void SetSubscribe(bool s) override { b_->Record(std::string("Push.SetSubscribe:") + (s ? "true" : "false")); }

 private:
  BootPtr b_;
};

class StandInSkin : public ISkinService {
 public:
  explicit StandInSkin(BootPtr b) : b_(std::move(b)) {}
  int GetPlayerSkinListCount() const override { return static_cast<int>(b_->SkinIds.size()); }
  void CreatePlayerSkin(int32_t skinId) override {
    // The call is logged even when the skin is already owned; only the list of ids is kept free of
    // duplicates.
    b_->Record("Skin.CreatePlayerSkin:" + std::to_string(skinId));
    if (std::find(b_->SkinIds.begin(), b_->SkinIds.end(), skinId) == b_->SkinIds.end())
      b_->SkinIds.push_back(skinId);
  }

 private:
  BootPtr b_;
};

class StandInABTest : public IABTestService {
 public:
  bool IsDuringABTest(std::string_view) const override { return false; }
};

// These four add nothing to their interfaces; they exist so that the matching registry slots hold
// an object and not null.
class StandInReview : public IReviewService {};
class StandInStage : public IStageService {};
class StandInShop : public IShopService {};
class StandInRewardItem : public IRewardItemService {};

class StandInAttribution : public IAttributionSdk {
 public:
  explicit StandInAttribution(BootPtr b) : b_(std::move(b)) {}
  void Connect() override { b_->Record("Attribution.Connect"); }

 private:
  BootPtr b_;
};

class StandInDataBackend : public IDataBackend {
 public:
  explicit StandInDataBackend(BootPtr b) : b_(std::move(b)) {
    // The skin table of a store holds its initial row plus whatever the script says was owned.
    if (b_->SkinIds.empty())
      for (int i = 0; i < b_->Script.InitialSkinCount; ++i) b_->SkinIds.push_back(i == 0 ? 0 : 100 + i);
  }
  Routine CopyDataFile() override {
    BootPtr b = b_;
    b->Record("Data.CopyDataFile");
    co_await WaitFrames(1);
  }
  void InitPlayerDAO(ZnDataManagerModel& model) override {
    b_->Record("Data.InitPlayerDAO");
    auto& p = model.PlayerEntity.Value();
    p.Id = 1;
    p.IsAgreeServiceTerms = b_->Script.AgreedTerms;
    p.IsShareMyData = b_->Script.ShareMyData;
    // Filling the row is not a change made by the game, so the access mark is cleared last, after
    // the writes through Value().
    model.PlayerEntity.ResetAccess();
  }
  Routine LoadMasterData(ZnDataManagerModel& model, std::function<void()> failedCB) override {
    // The copy lives in the coroutine's own frame, so the lines after the wait reach the boot
    // object without going through this backend.
    BootPtr b = b_;
    b->Record("Data.LoadMasterData");
    co_await WaitFrames(1);
    // The failure path leaves before the caching step, so HasMasterCashe and IsInitialized are not
    // set here and the master step can be tried again. The callback may be empty.
    if (b->Script.MasterDownloadFails) {
      b->Record("Data.MasterDownloadFailed");
      if (failedCB) failedCB();
      co_return;
    }
    model.VersionEntity.Id = 1;
    model.VersionEntity.ForceUpdateLinkAndroid = "https://play.example.invalid/store/apps/antfeast";
    // Caching runs here, before the routine ends. LoadMasterDataAsync then finds HasMasterCashe
    // set and returns without caching again, which is why IsInitialized must be set here too. The
    // version record is filled first, so it is in place when the services are made.
    GM::I()->CasheData();
    GM::I()->IsInitialized = true;
  }
  void CachePlayerData(ZnDataManagerModel&) override { b_->Record("Data.CachePlayerData"); }
  void CacheMasterData(ZnDataManagerModel&) override { b_->Record("Data.CacheMasterData"); }

 private:
  BootPtr b_;
};

template <class T>
auto Maker(const BootPtr& b) {
  // The lambda captures its own shared pointer, not the reference, so the boot object lives as
  // long as the factory does. Each call makes a new service on that same object.
  return [b] { return std::make_shared<T>(b); };
}
template <class T>
auto PlainMaker() {
  return [] { return std::make_shared<T>(); };
}

}  // namespace

ServiceFactory MakeStandInServiceFactory(std::shared_ptr<StandInBoot> b) {
  ServiceFactory f;
  f.Version = Maker<StandInVersion>(b);
  f.Analytics = Maker<StandInAnalytics>(b);
  f.GDPR = Maker<StandInGDPR>(b);
  f.Player = Maker<StandInPlayer>(b);
  f.Firebase = Maker<StandInFirebase>(b);
  f.Param = Maker<StandInParameter>(b);
  f.Word = PlainMaker<StandInWord>();
  f.Ad = Maker<StandInAd>(b);
  f.Review = PlainMaker<StandInReview>();
  f.Push = Maker<StandInPush>(b);
  f.Skin = Maker<StandInSkin>(b);
  f.Stage = PlainMaker<StandInStage>();
  f.ABTest = PlainMaker<StandInABTest>();
  f.Shop = PlainMaker<StandInShop>();
  f.RewardItem = PlainMaker<StandInRewardItem>();
  // The text argument is ignored; each SDK object made here logs to the same boot object.
  f.Attribution = [b](std::string_view) { return std::make_shared<StandInAttribution>(b); };
  return f;
}

std::unique_ptr<IDataBackend> MakeStandInDataBackend(std::shared_ptr<StandInBoot> boot) {
  return std::make_unique<StandInDataBackend>(std::move(boot));
}

}  // namespace af
