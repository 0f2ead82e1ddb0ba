/*
 * Doubles that the boot can run against from start to game scene, all sharing one StandInBoot:
 * they take their answers from its script and append their calls to its record. The factory and
 * backend makers at the end capture that shared object, so every service and backend they build,
 * also on a later boot, writes to the same list. Waits are counted in frames, so the main loop has
 * to be stepped for the coroutines to finish.
 */
#include "support/StandIns.h"

#include <algorithm>

#include "data/ZnDataManager.h"
#include "data/records/Records.h"
#include "platform/core/Log.h"
#include "services/GlobalMasterEnv.h"
#include "support/OutsideDoubles.h"

namespace af {

bool StandInBoot::Called(std::string_view call) const {
  return IndexOf(call) >= 0;
}

// Compares the whole entry, argument included: "Ad.SetUserConsent" does not find
// "Ad.SetUserConsent:true". When a call was made twice, the first position is returned.
int StandInBoot::IndexOf(std::string_view call) const {
  auto it = std::find(Calls.begin(), Calls.end(), call);
  return it == Calls.end() ? -1 : static_cast<int>(it - Calls.begin());
}

namespace {

using BootPtr = std::shared_ptr<StandInBoot>;

// Differs from its quiet base in reporting the game master as out of date. Only the refresh and
// the force-update question are recorded; the other queries leave no trace in Calls.
class StandInVersion : public test::NullVersion {
 public:
  explicit StandInVersion(BootPtr b) : b_(std::move(b)) {}
  void RefreshAppVersion() override { b_->Record("Version.RefreshAppVersion"); }
  bool IsForceUpdateAppVersion() override {
    b_->Record("Version.IsForceUpdateAppVersion");
    return b_->Script.ForceUpdate;
  }
  ReleasedMasterEntity GetGameMasterReleasedMasterEntity() override { return {}; }
  int32_t GetGameMasterVersion() override { return 0; }
  bool ShouldUpdateGameMaster() override { return true; }

 private:
  BootPtr b_;
};

class StandInAnalytics : public test::NullAnalytics {
 public:
  explicit StandInAnalytics(BootPtr b) : b_(std::move(b)) {}
  void InitAnalyticsSDK() override { b_->Record("Analytics.InitAnalyticsSDK"); }
  void SendEvent(std::string_view name) override { b_->Record("Analytics.SendEvent:" + std::string(name)); }
  Routine RemoteConfigsReady() override {
    // The local copy lives in the coroutine's frame, so the script and the record stay reachable
    // after the wait even if this service is destroyed meanwhile; b_ would be read through a
    // dangling `this`.
    BootPtr b = b_;
    b->Record("Analytics.RemoteConfigsReady");
    // Separate from the Firebase frame count, so a script can let either configuration arrive
    // first.
    co_await WaitFrames(b->Script.AnalyticsConfigFrames);
  }
  void IncreaseAppStartCount() override {
    b_->Record("Analytics.IncreaseAppStartCount");
    // Counted in the shared object, not here, so the number carries on when a reboot builds a new
    // service.
    ++b_->AppStartCount;
  }
  // The analytics SDK's own configuration holds no environment here: it answers the default.
  std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) const override {
    // Recording works in a const method because only the pointer is const here, not the
    // StandInBoot it points to.
    b_->Record("Analytics.GetRemoteConfigValue:" + std::string(key));
    return std::string(defaultValue);
  }
  void SetMasterEnvCustomDimension01(std::string_view env) override {
    b_->Record("Analytics.SetMasterEnvCustomDimension01:" + std::string(env));
  }
  void SetMasterEnvCustomDimension02(std::string_view env) override {
    b_->Record("Analytics.SetMasterEnvCustomDimension02:" + std::string(env));
  }

 private:
  BootPtr b_;
};

class StandInGDPR : public test::NullGDPR {
 public:
  // Reads the zone once, at creation: a change to GdprTimeZone afterwards reaches only a service
  // made later. Nothing is recorded after creation, so the pointer is not kept.
  explicit StandInGDPR(BootPtr b) : NullGDPR(b->Script.GdprTimeZone) { b->Record("GDPR.Create"); }
};

class StandInFirebase : public test::NullFirebase {
 public:
  // Records its creation as well, so a test can check where in the boot's order the service was
  // made.
  explicit StandInFirebase(BootPtr b) : b_(std::move(b)) { b_->Record("Firebase.Create"); }
  void InitFirebaseSDK() override { b_->Record("Firebase.InitFirebaseSDK"); }
  Routine RemoteConfigsReady() override {
    BootPtr b = b_;
    b->Record("Firebase.RemoteConfigsReady");
    co_await WaitFrames(b->Script.FirebaseConfigFrames);
  }
  // Only "masterEnv" is configured, from the script (the app reads it from --remote-config).
  std::string GetRemoteConfigValue(std::string_view key) const override {
    b_->Record("Firebase.GetRemoteConfigValue:" + std::string(key));
    // Any other key answers an empty string, the same answer as for an empty RemoteMasterEnv.
    return key == GlobalMasterEnv::Key ? b_->Script.RemoteMasterEnv : std::string();
  }

 private:
  BootPtr b_;
};

class StandInAd : public test::NullAd {
 public:
  explicit StandInAd(BootPtr b) : b_(std::move(b)) {}
  void LoadAdOnBoot() override { b_->Record("Ad.LoadAdOnBoot"); }
  void SetUserConsent(bool share) override {
    b_->Record(std::string("Ad.SetUserConsent:") + (share ? "true" : "false"));
  }

 private:
  BootPtr b_;
};

class StandInPush : public test::NullPush {
 public:
  explicit StandInPush(BootPtr b) : b_(std::move(b)) {}
  void DeleteLocalPush() override { b_->Record("Push.DeleteLocalPush"); }
  void SetSubscribe(bool s) override {
    b_->Record(std::string("Push.SetSubscribe:") + (s ? "true" : "false"));
  }
  void SetLocalPush() override { b_->Record("Push.SetLocalPush"); }

 private:
  BootPtr b_;
};

// Adds no recording, so review calls never appear in Calls; it needs no StandInBoot and is made by
// PlainMaker.
class StandInReview : public test::NullReview {};

class StandInAttribution : public IAttributionSdk {
 public:
  explicit StandInAttribution(BootPtr b) : b_(std::move(b)) {}
  void Connect(std::string_view) override { b_->Record("Attribution.Connect"); }
  // Only the second argument goes into the record; the first is dropped, so tests cannot check it
  // here.
  void SendEvent(std::string_view, std::string_view name) override {
    b_->Record("Attribution.SendEvent:" + std::string(name));
  }

 private:
  BootPtr b_;
};

// Holds the catalogue in memory in place of the store: the player row and skin rows the script
// describes, and the few master rows the boot's services read. No store is attached, so the saves of
// the services fail quietly (the boot switches the log off); the rows stay in the catalogue, which
// survives a reboot as a store would.
class StandInDataBackend : public IDataBackend {
 public:
  explicit StandInDataBackend(BootPtr b) : b_(std::move(b)) {}
  Routine CopyDataFile() override {
    BootPtr b = b_;
    b->Record("Data.CopyDataFile");
    co_await WaitFrames(1);
  }
  void InitPlayerDAO(ZnDataManagerModel& model) override {
    b_->Record("Data.InitPlayerDAO");
    // Writes the script's consent answers into the row on each call, so a reboot starts from the
    // script again and not from what the earlier run stored in these two fields.
    auto& p = model.PlayerEntity.Value();
    p.Id = 1;
    p.IsAgreeServiceTerms = b_->Script.AgreedTerms;
    p.IsShareMyData = b_->Script.ShareMyData;
    model.PlayerEntity.ResetAccess();
  }
  // `model` is a reference held across the wait, so the catalogue must outlive this coroutine. The
  // callback is taken by value and lives in the coroutine's frame.
  Routine LoadMasterData(ZnDataManagerModel& model, std::function<void()> failedCB) override {
    BootPtr b = b_;
    b->Record("Data.LoadMasterData");
    co_await WaitFrames(1);
    // On failure the callback runs before the coroutine ends, and the version row is left as it
    // was.
    if (b->Script.MasterDownloadFails) {
      b->Record("Data.MasterDownloadFailed");
      if (failedCB) failedCB();
      co_return;
    }
    model.VersionEntity.Id = 1;
    model.VersionEntity.ForceUpdateLinkAndroid = "https://play.example.invalid/store/apps/antfeast";
  }
  void CachePlayerData(ZnDataManagerModel& model) override {
    // Recorded before the early return, so repeated caching steps still show in Calls.
    b_->Record("Data.CachePlayerData");
    if (b_->SkinListFilled) return;
    // The skin table of a store holds its initial row plus whatever the script says was owned.
    b_->SkinListFilled = true;
    EntityCollectionObserver<PlayerSkinEntity> skins;
    for (int i = 0; i < b_->Script.InitialSkinCount; ++i) {
      PlayerSkinEntity row{};
      row.Id = i + 1;
      // The first row has skin 0 and later rows count up from 101: an InitialSkinCount of 3 gives
      // Ids 1, 2, 3 with SkinIds 0, 101, 102. A count of 0 gives an empty list.
      row.SkinId = i == 0 ? 0 : 100 + i;
      skins.Add(row);
    }
    skins.ResetAccess();
    model.PlayerSkinList = std::move(skins);
  }
  void CacheMasterData(ZnDataManagerModel& model) override {
    b_->Record("Data.CacheMasterData");
    // Unlike the player's skins, the master rows are rebuilt on every call; without the clearing,
    // a second caching step would double them.
    model.ParameterList.clear();
    int32_t id = 0;
    // Only the first pair names its type, from which the list's element type is deduced for the
    // braces after it. The numbers are read from the script now, so a changed script takes effect
    // at the next caching step.
    for (auto [key, number] : {std::pair<const char*, float>{"default_skin_id", b_->Script.DefaultSkinId},
                               {"default_item_id", b_->Script.DefaultItemId}}) {
      ParameterEntity row{};
      row.Id = ++id;
      row.Keyword = key;
      row.Number = number;
      model.ParameterList.push_back(row);
    }
    model.SkinList.clear();
    // Skins 1 and 2 are normal, 3 is an item skin. The script's preset DefaultSkinId of 2 has a
    // row here; a test that picks an id outside 1 to 3 gets a default without one.
    for (auto [skinId, type] :
         {std::pair<int32_t, SkinType>{1, SkinType::Normal}, {2, SkinType::Normal}, {3, SkinType::Item}}) {
      SkinEntity row{};
      row.Id = skinId;
      row.Name = "skin" + std::to_string(skinId);
      row.SkinType = type;
      row.SortOrder = skinId;
      row.ReleaseOrder = skinId;
      model.SkinList.push_back(row);
    }
  }

 private:
  BootPtr b_;
};

// Returns a function that builds a new service at each call. It captures the pointer by value, so
// the StandInBoot lives as long as the factory entry does.
template <class T>
auto Maker(const BootPtr& b) {
  return [b] { return std::make_shared<T>(b); };
}
template <class T>
auto PlainMaker() {
  return [] { return std::make_shared<T>(); };
}

}  // namespace

void AddStandInServices(ServiceFactory& f, const std::shared_ptr<StandInBoot>& b) {
  f.Version = Maker<StandInVersion>(b);
  f.Analytics = Maker<StandInAnalytics>(b);
  f.GDPR = Maker<StandInGDPR>(b);
  f.Firebase = Maker<StandInFirebase>(b);
  f.Ad = Maker<StandInAd>(b);
  f.Review = PlainMaker<StandInReview>();
  f.Push = Maker<StandInPush>(b);
  f.Attribution = [b] { return std::make_shared<StandInAttribution>(b); };
}

std::unique_ptr<IDataBackend> MakeStandInDataBackend(std::shared_ptr<StandInBoot> boot) {
  return std::make_unique<StandInDataBackend>(std::move(boot));
}

// Both functions hold their own copy of the pointer and can be called repeatedly. A reboot
// therefore gets new services and a new backend, while Calls, AppStartCount and SkinListFilled go
// on from the run before.
ScriptedBoot MakeStandInBoot(std::shared_ptr<StandInBoot> boot) {
  ScriptedBoot scripted;
  scripted.AddOutsideServices = [boot](ServiceFactory& f) { AddStandInServices(f, boot); };
  scripted.MakeDataBackend = [boot] { return MakeStandInDataBackend(boot); };
  return scripted;
}

}  // namespace af
